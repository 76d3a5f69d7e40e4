// startup-timer: time from exec to the first top-level window being mapped,
// for two commands run alternately on the same display.
//
//   startup-timer [-n RUNS] COMMAND_A... -- COMMAND_B...
//
// Each run forks and execs the command, waits for the MapNotify of a new
// child of the root window (larger than 1x1), then kills the process and
// waits for it.  Prints each command's median, minimum and maximum in
// milliseconds and the ratio of the medians (A / B).
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until a window is mapped, or a negative value on time-out.
double time_one(Display *d, const std::vector<char *> &argv) {
    XSync(d, True);  // drop what is queued
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    double ms = -1;
    const int fd = ConnectionNumber(d);
    while (Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify || e.xmap.override_redirect) continue;
            XWindowAttributes a;
            if (XGetWindowAttributes(d, e.xmap.window, &a) && a.width > 1 && a.height > 1) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (ms >= 0) break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 20000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv) {
    int runs = 30;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[i + 1]));
        i += 2;
    }
    std::vector<char *> a, b;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.push_back(argv[i]);
    for (++i; i < argc; ++i) b.push_back(argv[i]);
    if (a.empty() || b.empty()) {
        std::fprintf(stderr, "usage: startup-timer [-n RUNS] COMMAND_A... -- COMMAND_B...\n");
        return 2;
    }
    a.push_back(nullptr);
    b.push_back(nullptr);
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup-timer: cannot open the display\n");
        return 1;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);

    std::vector<double> ta, tb;
    for (int r = 0; r < runs; ++r) {
        // A pause between runs: a connection right after another one's close
        // waits on the server side.
        for (auto *cmd : {&a, &b}) {
            usleep(200000);
            double ms = time_one(d, *cmd);
            if (ms < 0) {
                std::fprintf(stderr, "startup-timer: %s mapped no window\n", (*cmd)[0]);
                return 1;
            }
            (cmd == &a ? ta : tb).push_back(ms);
        }
    }
    auto report = [](const char *name, const std::vector<double> &t) {
        std::printf("%-40s median %7.2f ms  min %7.2f  max %7.2f  (%zu runs)\n", name, median(t),
                    *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), t.size());
    };
    report(a[0], ta);
    report(b[0], tb);
    std::printf("ratio of medians: %.3f\n", median(ta) / median(tb));
    return 0;
}
