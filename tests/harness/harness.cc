// Test harness implementation: see harness.h.
#include "harness.h"

#include <X11/Shell.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char **environ;

namespace harness {
namespace {

// Process-wide record of what the harness started: pids are -1 until a start and again after a
// kill, display holds the ":N" name, options are those of the first start, and wm_home is the
// temporary HOME given to mwm.
struct ServerState {
    pid_t xvfb = -1;
    pid_t wm = -1;
    std::string display;
    ServerOptions options;
    std::string wm_home;
    Display *test_display = nullptr;
};

// A function-local static, built on first call, so its use does not depend on the order in which
// static objects of different files are initialized.
ServerState &state() {
    static ServerState s;
    return s;
}

// The pid check matters, because kill with 0 or -1 would signal the whole process group or every
// process. waitpid is retried on EINTR so the child is reaped, and the pid is reset so a second
// call does nothing.
void kill_and_reap(pid_t &pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
}

// Runs at exit. The harness's connection closes before the server goes, mwm is killed outright,
// and Xvfb gets SIGTERM and about a second (100 polls of 10 ms) before kill_and_reap.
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
    if (!s.wm_home.empty()) {
        std::string cmd = "rm -rf '" + s.wm_home + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
}

// posix_spawn with a given environment and standard streams.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, int in_fd, int out_fd,
            int err_fd) {
    // Both arrays point into the caller's strings, which must outlive the spawn, and end with the
    // null pointer that exec requires; a negative descriptor leaves that stream as the test's own.
    std::vector<char *> av;
    for (const auto &a : argv) av.push_back(const_cast<char *>(a.c_str()));
    av.push_back(nullptr);
    std::vector<char *> ev;
    for (const auto &e : env) ev.push_back(const_cast<char *>(e.c_str()));
    ev.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (in_fd >= 0) posix_spawn_file_actions_adddup2(&fa, in_fd, 0);
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
    if (err_fd >= 0) posix_spawn_file_actions_adddup2(&fa, err_fd, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A process group of its own, so that a signal to the test does not
    // reach it and it can be killed with its children.
    posix_spawnattr_setpgroup(&attr, 0);
    // The child starts with no signals blocked and SIGPIPE at its default action, whatever mask or
    // disposition the test process has; each attribute takes effect only with its flag below.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t dfl;
    sigemptyset(&dfl);
    sigaddset(&dfl, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &dfl);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // The error comes back as rc, not in errno, and is reported only as -1.
    int rc = posix_spawnp(&pid, av[0], &fa, &attr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return -1;
    return pid;
}

// Copies environ minus every variable named in extra, then appends the extra pairs with values. An
// empty value therefore removes a variable: {{"DISPLAY", ""}} gives an environment without
// DISPLAY.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>> &extra) {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto &kv : extra) replaced = replaced || kv.first == name;
        if (!replaced) env.push_back(entry);
    }
    for (const auto &kv : extra) {
        if (!kv.second.empty()) env.push_back(kv.first + "=" + kv.second);
    }
    return env;
}

std::vector<std::string> &caught_warnings() {
    static std::vector<std::string> w;
    return w;
}

// Xt warning handler: messages pile up in one process-wide list that XtApp reads and clears, and a
// null message is stored as an empty string.
void catch_warning(String msg) { caught_warnings().push_back(msg ? msg : ""); }

}  // namespace

// Starts Xvfb once per process. A later call with another size, depth or dpi records a failure but
// still returns the running server's display.
const std::string &x_display(const ServerOptions &options) {
    ServerState &s = state();
    if (s.xvfb > 0) {
        if (options.width != s.options.width || options.height != s.options.height ||
            options.dpi != s.options.dpi || options.depth != s.options.depth) {
            ADD_FAILURE() << "x_display asked again with other options";
        }
        return s.display;
    }
    s.options = options;
    // The read end stays here. The write end is duplicated to a descriptor of at least 10, clear
    // of the standard streams that spawn replaces, and is passed to Xvfb by number.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
    std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x" +
                         std::to_string(options.depth);
    // -displayfd writes the display number on the descriptor once the server is ready.
    int keep = fcntl(fds[1], F_DUPFD, 10);  // without CLOEXEC, inherited by Xvfb
    std::vector<std::string> argv = {"Xvfb",     "-displayfd", std::to_string(keep), "-screen", "0", screen,
                                     "-dpi",     std::to_string(options.dpi),        "-nolisten", "tcp",
                                     "-noreset", "-nocursor"};
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    s.xvfb = spawn(argv, environment_with({}), devnull, devnull, devnull);
    ::close(keep);
    ::close(fds[1]);
    ::close(devnull);
    // The parent's copies of the write end are closed above, so if Xvfb dies the read below sees
    // end of file instead of waiting out the deadline.
    if (s.xvfb < 0) {
        ::close(fds[0]);
        std::fprintf(stderr, "harness: cannot start Xvfb (is the package xvfb installed?)\n");
        std::abort();
    }
    // Reached only after a successful start, and only once, since later calls return early.
    std::atexit(stop_servers);
    std::string number;
    struct pollfd p = {fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Reads in 100 ms polls for up to 30 s until a newline arrives; end of file or a read error
    // stops early.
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
    // Trailing newline and spaces were trimmed, so a report of "99\n" gives ":99".
    s.display = ":" + number;
    return s.display;
}

// The harness's own uses take the server as the test started it (a test may
// have asked for other options first).
static const std::string &running_display() {
    // A running server is returned without the option check, so harness calls don't fail a test
    // that started it with other options.
    ServerState &s = state();
    return s.xvfb > 0 ? s.display : x_display();
}

// One connection shared by all window queries, opened on first use and closed by stop_servers.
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

// Starts mwm once per process with DISPLAY and a fresh HOME that is removed at exit. It waits up
// to 15 s for the root-window property, and a timeout records a failure without stopping the test.
void start_window_manager() {
    ServerState &s = state();
    if (s.wm > 0) return;
    const std::string &display = running_display();
    char tmpl[] = "/tmp/korvalene-wm.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    s.wm_home = tmpl;
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    s.wm = spawn({"mwm"}, environment_with({{"DISPLAY", display}, {"HOME", s.wm_home}}), devnull, devnull, devnull);
    ::close(devnull);
    if (s.wm < 0) {
        std::fprintf(stderr, "harness: cannot start mwm\n");
        std::abort();
    }
    // mwm announces itself with _MOTIF_WM_INFO on the root window.
    Display *d = test_display();
    Atom info = XInternAtom(d, "_MOTIF_WM_INFO", False);
    bool up = wait_until(
        [&] {
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char *data = nullptr;
            int rc = XGetWindowProperty(d, DefaultRootWindow(d), info, 0, 2, False, AnyPropertyType, &type,
                                        &format, &n, &after, &data);
            if (data) XFree(data);
            return rc == Success && type != None;
        },
        std::chrono::seconds(15));
    if (!up) ADD_FAILURE() << "mwm did not start";
}

TempDir::TempDir() {
    char tmpl[] = "/tmp/korvalene-test.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

std::string TempDir::write(const std::string &name, const std::string &content) const {
    std::string p = file(name);
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// DISPLAY goes in before cmd.env. stdin is stdin_path or /dev/null, and stdout and stderr go to
// files in the child's own directory, read back by output() and errors().
Child::Child(const Command &cmd) {
    std::vector<std::pair<std::string, std::string>> env;
    if (cmd.with_display) env.emplace_back("DISPLAY", running_display());
    for (const auto &kv : cmd.env) env.push_back(kv);
    int in = ::open(cmd.stdin_path.empty() ? "/dev/null" : cmd.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open(dir_.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int err = ::open(dir_.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = spawn(cmd.argv, environment_with(env), in, out, err);
    ::close(in);
    ::close(out);
    ::close(err);
    if (pid_ < 0) ADD_FAILURE() << "cannot start " << (cmd.argv.empty() ? "" : cmd.argv[0]);
}

// A child not yet reaped is killed along with its process group, which spawn made with the child
// as leader, and is then reaped.
Child::~Child() {
    if (pid_ > 0 && !done_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int st;
        ::waitpid(pid_, &st, 0);
    }
}

bool Child::running() {
    if (pid_ <= 0 || done_) return false;
    return !wait(std::chrono::milliseconds(0));
}

// Polls every 5 ms without blocking, so a zero timeout makes one check. Once the child is reaped,
// its exit code or signal is kept and later calls return true at once; so does a child that never
// started.
bool Child::wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return true;
    if (done_) return true;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st;
        pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            done_ = true;
            if (WIFEXITED(st)) {
                exited_ = true;
                status_ = WEXITSTATUS(st);
            } else if (WIFSIGNALED(st)) {
                signal_ = WTERMSIG(st);
            }
            // Children left in its process group (a runner's helpers) go too.
            ::kill(-pid_, SIGKILL);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        usleep(5000);
    }
}

// Only before the reap, since afterwards the pid may belong to another process.
void Child::kill(int sig) {
    if (pid_ > 0 && !done_) ::kill(pid_, sig);
}

std::string Child::output() const { return read_file(dir_.file("stdout")); }
std::string Child::errors() const { return read_file(dir_.file("stderr")); }

// finished is false when the timeout ran out; the child is then killed and given up to 5 s to be
// reaped before its status and output are read.
RunResult run(const Command &cmd, std::chrono::milliseconds timeout) {
    Child c(cmd);
    RunResult r;
    r.finished = c.wait(timeout);
    if (!r.finished) {
        c.kill(SIGKILL);
        c.wait(std::chrono::seconds(5));
    }
    r.exit_status = c.exit_status();
    r.term_signal = c.term_signal();
    r.out = c.output();
    r.err = c.errors();
    return r;
}

// cond is tested before the deadline, so it runs at least once even with a zero timeout.
bool wait_until(const std::function<bool()> &cond, std::chrono::milliseconds timeout,
                std::chrono::milliseconds step) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

// scripts/with-isdninfo starts the writer of the build tree that the tests
// belong to (it would take build/ otherwise), in every child process.
const bool writer_of_this_build = [] {
    // Runs before main. Overwrite 0 keeps a value already set, and because environment_with copies
    // environ, every spawned child inherits it.
    setenv("ISDNINFO_WRITER", (std::string(KORVALENE_TOOLS_DIR) + "/isdninfo-writer").c_str(), 0);
    return true;
}();

std::string korvalene_binary() { return KORVALENE_BINARY; }
std::string tool_path(const std::string &name) { return std::string(KORVALENE_TOOLS_DIR) + "/" + name; }
std::string source_path(const std::string &rel) { return std::string(KORVALENE_SOURCE_DIR) + "/" + rel; }

namespace {

int ignore_x_errors(Display *, XErrorEvent *) { return 0; }

// Windows come and go while we look: ignore errors from vanished ones.
struct XErrorsIgnored {
    XErrorHandler old;
    Display *d;
    // On destruction, XSync makes errors for requests sent in scope arrive while the ignoring
    // handler is still installed, before the old one returns.
    explicit XErrorsIgnored(Display *dpy) : old(XSetErrorHandler(ignore_x_errors)), d(dpy) {}
    ~XErrorsIgnored() {
        XSync(d, False);
        XSetErrorHandler(old);
    }
};

// Depth-first: returns the first viewable window whose WM_NAME equals name. A matching but
// unmapped window does not stop the search of its children, and the result is 0 when nothing
// matches.
Window search(Display *d, Window w, const std::string &name) {
    XWindowAttributes a;
    char *wm_name = nullptr;
    if (XFetchName(d, w, &wm_name) && wm_name) {
        bool match = name == wm_name;
        XFree(wm_name);
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = search(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}

// Pre-order: each child is followed by all its descendants before the next sibling.
void collect(Display *d, Window w, std::vector<WindowInfo> &out) {
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(window_info(kids[i]));
        collect(d, kids[i], out);
    }
    if (kids) XFree(kids);
}

}  // namespace

Window find_window(const std::string &name) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    return search(d, DefaultRootWindow(d), name);
}

Window wait_for_window(const std::string &name, std::chrono::milliseconds timeout) {
    Window w = 0;
    wait_until([&] { return (w = find_window(name)) != 0; }, timeout);
    return w;
}

// For a window that has gone, only id is filled in; x and y are the window's origin in root
// coordinates.
WindowInfo window_info(Window w) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    WindowInfo info;
    info.id = w;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return info;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &info.x, &info.y, &child);
    info.width = a.width;
    info.height = a.height;
    info.viewable = a.map_state == IsViewable;
    char *wm_name = nullptr;
    if (XFetchName(d, w, &wm_name) && wm_name) {
        info.name = wm_name;
        XFree(wm_name);
    }
    return info;
}

std::vector<WindowInfo> window_tree(Window w) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    std::vector<WindowInfo> out;
    collect(d, w, out);
    return out;
}

// With an empty event mask, the message goes to the client that created the window, as a window
// manager's close request does.
void send_delete_window(Window w) {
    Display *d = test_display();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

bool has_delete_protocol(Window w) {
    Display *d = test_display();
    Atom *protocols = nullptr;
    int n = 0;
    bool found = false;
    if (XGetWMProtocols(d, w, &protocols, &n)) {
        Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
        for (int i = 0; i < n; ++i) found = found || protocols[i] == del;
        XFree(protocols);
    }
    return found;
}

// XSync first so that drawing already requested is on screen. ~0UL marks a failed read, and no
// masked pixel can equal it.
unsigned long root_pixel(int x, int y) {
    Display *d = test_display();
    XSync(d, False);
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0UL;
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    // A 24-bit TrueColor visual: the pixel is 0xRRGGBB already.
    return p & 0xffffff;
}

// Window 0 captures the root. The result is the shell's exit status, which for the pipeline is
// that of convert.
bool screenshot(Window w, const std::string &png_path) {
    std::string id = w ? std::to_string(w) : std::string("root");
    std::string cmd = "xwd -silent -display " + running_display() + (w ? " -id " + id : " -root") +
                      " | /usr/bin/convert xwd:- '" + png_path + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Strings are copied into fallback_storage_ before pointers into them are taken, and the list ends
// with the null pointer Xt needs.
XtApp::XtApp(const std::vector<std::string> &fallback, const std::vector<std::string> &lines,
             const char *app_class, const char *app_name) {
    XtToolkitInitialize();
    app_ = XtCreateApplicationContext();
    XtAppSetWarningHandler(app_, catch_warning);
    fallback_storage_ = fallback;
    for (const auto &l : fallback_storage_) fallback_.push_back(l.c_str());
    fallback_.push_back(nullptr);
    XtAppSetFallbackResources(app_, const_cast<String *>(fallback_.data()));
    // A writable buffer, truncated at 63 characters, because XtOpenDisplay takes a writable argv.
    int argc = 1;
    char name_buf[64];
    std::snprintf(name_buf, sizeof name_buf, "%s", app_name);
    char *argv[] = {name_buf, nullptr};
    display_ = XtOpenDisplay(app_, running_display().c_str(), app_name, app_class, nullptr, 0, &argc, argv);
    if (!display_) {
        ADD_FAILURE() << "XtOpenDisplay failed";
        return;
    }
    // The lines are added before the shell exists, so the shell and its children are created with
    // them.
    XrmDatabase db = XtDatabase(display_);
    for (const auto &l : lines) XrmPutLineResource(&db, l.c_str());
    shell_ = XtVaAppCreateShell(app_name, app_class, applicationShellWidgetClass, display_, nullptr);
}

XtApp::~XtApp() {
    // The display and context stay: Motif keeps per-display state that it
    // frees badly; each test is a process of its own anyway.
    caught_warnings().clear();
}

const std::vector<std::string> &XtApp::warnings() const { return caught_warnings(); }
void XtApp::clear_warnings() { caught_warnings().clear(); }

// Three rounds of sync and drain, since handling one batch of events can send requests whose
// events come only after the next sync.
void XtApp::process_pending() {
    for (int round = 0; round < 3; ++round) {
        XSync(display_, False);
        while (XtAppPending(app_)) XtAppProcessEvent(app_, XtIMAll);
    }
}

// Handles events between checks until the shell window is viewable or wait_until's default timeout
// passes, then drains once more.
void XtApp::realize_and_map() {
    XtRealizeWidget(shell_);
    wait_until([&] {
        process_pending();
        XWindowAttributes a;
        return XGetWindowAttributes(display_, XtWindow(shell_), &a) && a.map_state == IsViewable;
    });
    process_pending();
}

// Joins names from the root widget down: shell test with child box gives "test.box".
std::string widget_path(Widget w) {
    std::string p;
    for (; w; w = XtParent(w)) p = std::string(XtName(w)) + (p.empty() ? "" : "." + p);
    return p;
}

}  // namespace harness
