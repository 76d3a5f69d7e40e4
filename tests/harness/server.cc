// The X server and the window manager: see server.h.
#include <gtest/gtest.h>

#include "harness/server.h"

#include "harness/processes.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace harness {
namespace {

// Process-wide server state: the Xvfb and mwm pids (-1 when none), the display name ":N", the
// options Xvfb was started with, mwm's HOME directory and the shared connection.
struct ServerState {
    pid_t xvfb = -1;
    pid_t wm = -1;
    std::string display;
    ServerOptions options;
    std::unique_ptr<TempDir> wm_home;
    Display *test_display = nullptr;
};

// A function-local static, so the state exists on first use whatever order globals are initialised
// in.
ServerState &state() {
    static ServerState s;
    return s;
}

// Retries waitpid on EINTR so the process is really reaped. The pid is then set to -1, so a second
// call does nothing.
void kill_and_reap(pid_t &pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
}

// Runs at exit. It closes the connection before the server goes, kills mwm, then gives Xvfb up to
// 100 × 10 ms = 1 s to leave on SIGTERM before it is killed with SIGKILL.
void stop_servers() {
    ServerState &s = state();
    if (s.test_display) {
        XCloseDisplay(s.test_display);
        s.test_display = nullptr;
    }
    kill_and_reap(s.wm);
    if (s.xvfb > 0) {
        ::kill(s.xvfb, SIGTERM);
        int st;
        for (int i = 0; i < 100 && ::waitpid(s.xvfb, &st, WNOHANG) == 0; ++i) usleep(10000);
        kill_and_reap(s.xvfb);
    }
    s.wm_home.reset();
}

}  // namespace

// Only the first call starts Xvfb. Later calls compare the options and return the same name.
const std::string &x_display(const ServerOptions &options) {
    ServerState &s = state();
    if (s.xvfb > 0) {
        if (options.width != s.options.width || options.height != s.options.height || options.dpi != s.options.dpi ||
            options.depth != s.options.depth) {
            ADD_FAILURE() << "x_display asked again with other options";
        }
        return s.display;
    }
    s.options = options;
    int fds[2];
    // Both ends are close-on-exec so that no other child inherits them. Only the duplicate made
    // below reaches Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
    std::string screen =
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x" + std::to_string(options.depth);
    // -displayfd writes the display number on the descriptor once the server is ready.
    int keep = fcntl(fds[1], F_DUPFD, 10);  // without CLOEXEC, inherited by Xvfb
    // The duplicate's descriptor number, at least 10, is passed on the command line.
    std::vector<std::string> argv = {"Xvfb",     "-displayfd", std::to_string(keep),        "-screen",   "0",
                                     screen,     "-dpi",       std::to_string(options.dpi), "-nolisten", "tcp",
                                     "-noreset", "-nocursor"};
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // The parent closes its writer ends right after spawning. If Xvfb then exits without
    // reporting, read returns 0 and the loop ends at once instead of running for the full 30 s.
    s.xvfb = spawn(argv, environment_with({}), devnull, devnull, devnull);
    ::close(keep);
    ::close(fds[1]);
    ::close(devnull);
    if (s.xvfb < 0) {
        ::close(fds[0]);
        std::fprintf(stderr, "harness: cannot start Xvfb (is the package xvfb installed?)\n");
        std::abort();
    }
    // Registered once, because a later call returns early above.
    std::atexit(stop_servers);
    std::string number;
    struct pollfd p = {fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Reads in 100 ms poll slices until a newline, end of file or 30 s. Example: Xvfb writes
    // "5\n", so number becomes "5" after trimming and the display is ":5".
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            char buf[32];
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, n);
            if (number.find('\n') != std::string::npos) break;
        }
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        std::fprintf(stderr, "harness: Xvfb did not report a display\n");
        std::abort();
    }
    s.display = ":" + number;
    return s.display;
}

// Unlike x_display, it never compares options, so harness code can call it after a test started
// the server with other options.
const std::string &running_display() {
    ServerState &s = state();
    return s.xvfb > 0 ? s.display : x_display();
}

// One shared connection, opened lazily and closed by stop_servers.
Display *test_display() {
    ServerState &s = state();
    if (!s.test_display) {
        s.test_display = XOpenDisplay(running_display().c_str());
        if (!s.test_display) {
            std::fprintf(stderr, "harness: cannot open %s\n", s.display.c_str());
            std::abort();
        }
    }
    return s.test_display;
}

void start_window_manager() {
    ServerState &s = state();
    if (s.wm > 0) return;
    const std::string &display = running_display();
    // mwm reads and may write its files under HOME: a directory of its own.
    s.wm_home = std::make_unique<TempDir>();
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    s.wm = spawn({"mwm"}, environment_with({{"DISPLAY", display}, {"HOME", s.wm_home->path()}}), devnull, devnull,
                 devnull);
    ::close(devnull);
    if (s.wm < 0) {
        std::fprintf(stderr, "harness: cannot start mwm\n");
        std::abort();
    }
    // mwm announces itself with _MOTIF_WM_INFO on the root window.
    Display *d = test_display();
    Atom info = XInternAtom(d, "_MOTIF_WM_INFO", False);
    // Reads up to two longs of the property; any type other than None means mwm has set it. Polled
    // every 20 ms for up to 15 s.
    bool up = wait_until(
        [&] {
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char *data = nullptr;
            int rc = XGetWindowProperty(d, DefaultRootWindow(d), info, 0, 2, False, AnyPropertyType, &type, &format, &n,
                                        &after, &data);
            if (data) XFree(data);
            return rc == Success && type != None;
        },
        std::chrono::seconds(15));
    if (!up) ADD_FAILURE() << "mwm did not start";
}

}  // namespace harness
