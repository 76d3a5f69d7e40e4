// Test harness: a private X server per test process, child processes, and
// in-process X Toolkit applications.
//
// Every test process that asks for a display gets an Xvfb of its own,
// started with -displayfd on a free display and stopped by process id when
// the process exits.  The caller's DISPLAY is never used or changed:
// in-process code opens harness::x_display() explicitly, and child
// processes get DISPLAY in their own environment only.
#ifndef KORVALENE_TEST_HARNESS_H
#define KORVALENE_TEST_HARNESS_H

// GoogleTest comes before the X headers, whose macros (None, Bool, Status)
// would clash with its templates.
#include <gtest/gtest.h>

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace harness {

struct ServerOptions {
    int width = 1280;
    int height = 1024;
    int depth = 24;
    int dpi = 96;  // 1280x1024 at 96 dpi: 339x271 mm, 3 pixels per mm by the integer rule
};

// The display name (":N") of this process's Xvfb, started on first use with
// `options`.  Asking again with other options is a test error.
const std::string &x_display(const ServerOptions &options = {});

// Starts mwm on the display (once per process) and waits until it manages
// windows.  Killed with SIGKILL at exit (mwm ignores SIGTERM).
void start_window_manager();

// A connection of the test's own to the display, opened on first use.
Display *test_display();

// A temporary directory, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // Writes `content` to file `name` and returns its path.
    std::string write(const std::string &name, const std::string &content) const;

private:
    std::string path_;
};

std::string read_file(const std::string &path);

// A child process.  Its standard output and error go to files that
// output()/errors() read; its environment is the test's, plus DISPLAY set
// to the harness's display, plus `env` (name, value) on top (an empty value
// removes the variable).
struct Command {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env{};
    std::string stdin_path{};  // empty: /dev/null
    bool with_display = true;
};

class Child {
public:
    explicit Child(const Command &cmd);
    ~Child();  // kills the process if it still runs
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    int pid() const { return pid_; }
    bool running();
    // Waits for the exit; false on time-out (the process then still runs).
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void kill(int sig = 9);
    // Valid after wait() returned true.
    bool exited() const { return exited_; }
    int exit_status() const { return status_; }   // -1 unless exited normally
    int term_signal() const { return signal_; }   // 0 unless killed by a signal
    std::string output() const;
    std::string errors() const;

private:
    int pid_ = -1;
    bool done_ = false;
    bool exited_ = false;
    int status_ = -1;
    int signal_ = 0;
    TempDir dir_;
};

// Runs a command to its end (killing it after `timeout`).
struct RunResult {
    bool finished = false;
    int exit_status = -1;
    int term_signal = 0;
    std::string out, err;
};
RunResult run(const Command &cmd, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Polls `cond` until it holds or `timeout` has passed.
bool wait_until(const std::function<bool()> &cond,
                std::chrono::milliseconds timeout = std::chrono::seconds(10),
                std::chrono::milliseconds step = std::chrono::milliseconds(20));

// Paths of what the build made.
std::string korvalene_binary();
std::string tool_path(const std::string &name);   // build/tools/<name>
std::string source_path(const std::string &rel);  // <source>/<rel>

// Windows on the harness display, seen from outside (as xwininfo would).
struct WindowInfo {
    Window id = 0;
    std::string name;
    int x = 0, y = 0;  // relative to the root
    int width = 0, height = 0;
    bool viewable = false;
};
// The first viewable top-level (WM_NAME) window of that name, 0 if none.
Window find_window(const std::string &name);
Window wait_for_window(const std::string &name, std::chrono::milliseconds timeout = std::chrono::seconds(10));
WindowInfo window_info(Window w);
// All descendants of `w`, depth first, with root-relative geometry.
std::vector<WindowInfo> window_tree(Window w);
// What a window manager sends when the user closes window `w`: a
// WM_PROTOCOLS client message with WM_DELETE_WINDOW.
void send_delete_window(Window w);
// Whether WM_DELETE_WINDOW is among the WM_PROTOCOLS of window `w`.
bool has_delete_protocol(Window w);
// Pixel at root coordinates (x, y) as 0xRRGGBB.
unsigned long root_pixel(int x, int y);
// Saves a screenshot of window `w` (or the root with 0) as PNG, through xwd
// and ImageMagick.  False when a tool is missing or fails.
bool screenshot(Window w, const std::string &png_path);

// An application context of the test's own on the harness display, with
// fallback resources and extra resource lines, whose warnings are caught.
class XtApp {
public:
    // `fallback` lines are given as fallback resources; `lines` are merged
    // into the display's database afterwards (they win).  The class has no
    // app-defaults file unless the test provides one through the
    // environment.
    explicit XtApp(const std::vector<std::string> &fallback = {}, const std::vector<std::string> &lines = {},
                   const char *app_class = "KorvaleneTest", const char *app_name = "test");
    ~XtApp();
    XtApp(const XtApp &) = delete;
    XtApp &operator=(const XtApp &) = delete;

    XtAppContext app() const { return app_; }
    Display *display() const { return display_; }
    Widget shell() const { return shell_; }
    // Warnings caught so far, each the text the default handler would print
    // after "Warning: ".
    const std::vector<std::string> &warnings() const;
    void clear_warnings();
    // Dispatches events until none is pending (after an XSync).
    void process_pending();
    // Realizes the shell and waits until it is mapped.
    void realize_and_map();

private:
    XtAppContext app_ = nullptr;
    Display *display_ = nullptr;
    Widget shell_ = nullptr;
    std::vector<std::string> fallback_storage_;
    std::vector<String> fallback_;
};

// "a b c" style dump helpers for widget trees: name, class, managed.
std::string widget_path(Widget w);  // "test.layout.channel0"

}  // namespace harness

#endif
