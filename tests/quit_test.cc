// The real program's ways to quit: the window manager's close, and a
// callback resource of an app-defaults file that names "quitting"; and what
// quit_monitor releases, in which order.
//
// The program needs a readable /dev/isdninfo: each test binds a node of its
// own there, in a private mount namespace.
#include "harness/harness.h"

#include <X11/Xatom.h>

#include <fcntl.h>
#include <link.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace harness;
using namespace std::chrono_literals;

namespace {

// Runs `cmd` with `node` bound at /dev/isdninfo (scripts/with-isdninfo);
// the process id stays that of `cmd`.
Command with_device(const std::string &node, std::vector<std::string> cmd,
                    std::vector<std::pair<std::string, std::string>> env = {}) {
    Command c;
    c.argv = {source_path("scripts/with-isdninfo"), node};
    c.argv.insert(c.argv.end(), cmd.begin(), cmd.end());
    c.env = std::move(env);
    return c;
}

std::string xdotool(const std::vector<std::string> &args) {
    Command c{{"xdotool"}};
    c.argv.insert(c.argv.end(), args.begin(), args.end());
    RunResult r = run(c, 5s);
    return r.out;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The AddressSanitizer runtime this process runs with (a sanitizer build),
// or "": a preload library has to come after it.
std::string sanitizer_runtime() {
    std::string path;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/libasan.so") != std::string::npos) *static_cast<std::string *>(data) = name;
            return 0;
        },
        &path);
    return path;
}

const char *const kSnapshot =
    "idmap:\tHiSax HiSax - - \n"
    "chmap:\t0 1 -1 -1 \n"
    "drmap:\t0 0 -1 -1 \n"
    "usage:\t4 0 0 0 \n"
    "flags:\t0 ? \n"
    "phone:\t12345 ??? ??? ??? \n";

}  // namespace

TEST(Quit, WindowManagerCloseEndsWithStatusZeroAndNoOutput) {
    start_window_manager();
    TempDir dir;
    // An empty device: the tool reads the end at once, stops watching and
    // keeps its window.
    std::string node = dir.write("isdninfo", "");
    Child c(with_device(node, {korvalene_binary()}));
    Window w = wait_for_window("korvalene");
    ASSERT_NE(w, 0u) << c.errors();
    EXPECT_TRUE(has_delete_protocol(w));
    std::string id = std::to_string(w);
    // mwm gives the new window the focus; Alt+F4 goes to the focused one.
    ASSERT_TRUE(wait_until([&] { return xdotool({"getwindowfocus"}) == id + "\n"; }, 5s));
    ASSERT_TRUE(c.running());
    // What start-up wrote (nothing, with every widget type of the window
    // available) is not the quit's.
    const std::string before = c.errors();
    xdotool({"key", "alt+F4"});
    ASSERT_TRUE(c.wait(5s));
    EXPECT_TRUE(c.exited());
    EXPECT_EQ(c.exit_status(), 0);
    EXPECT_EQ(c.output(), "");
    EXPECT_EQ(c.errors(), before);
}

TEST(Quit, ReleasesInputSourceThenStreamThenBuffersInLineOrder) {
    TempDir dir;
    std::string fifo = dir.file("isdninfo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Read-write: the open does not wait for the reader, and the tool never
    // sees the end of the stream while the test holds it.
    int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, kSnapshot, std::strlen(kSnapshot)), static_cast<ssize_t>(std::strlen(kSnapshot)));

    std::string log = dir.file("trace");
    std::string preload = tool_path("quit-trace-preload.so");
    if (!sanitizer_runtime().empty()) preload = sanitizer_runtime() + " " + preload;
    Child c(with_device(fifo, {"env", "LD_PRELOAD=" + preload, korvalene_binary()}, {{"KORVALENE_TRACE_LOG", log}}));
    Window w = wait_for_window("korvalene");
    ASSERT_NE(w, 0u) << c.errors();
    // The snapshot has been taken from the device.
    ASSERT_TRUE(wait_until([&] {
        int pending = -1;
        return ioctl(fd, FIONREAD, &pending) == 0 && pending == 0;
    }));
    usleep(200000);  // and shown
    const std::string before = c.errors();
    send_delete_window(w);
    ASSERT_TRUE(c.wait(5s));
    ::close(fd);
    EXPECT_EQ(c.exit_status(), 0);
    EXPECT_EQ(c.output(), "");
    EXPECT_EQ(c.errors(), before);

    std::vector<std::string> trace = lines_of(read_file(log));
    std::size_t start = trace.size();
    for (std::size_t i = 0; i < trace.size(); ++i)
        if (trace[i].rfind("XtRemoveInput", 0) == 0) start = i;
    ASSERT_LT(start, trace.size()) << read_file(log);
    std::vector<std::string> quit(trace.begin() + start, trace.end());
    ASSERT_EQ(quit.size(), 9u) << read_file(log);
    EXPECT_EQ(quit[0], "XtRemoveInput ");
    EXPECT_EQ(quit[1].rfind("fclose ", 0), 0u) << quit[1];
    EXPECT_NE(quit[1].find("isdninfo"), std::string::npos) << quit[1];
    const char *order[] = {"idmap:", "chmap:", "drmap:", "usage:", "flags:", "phone:"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(quit[2 + i], std::string("free ") + order[i]);
    EXPECT_EQ(quit[8], "exit 0");
}

// An app-defaults file of the user's (XAPPLRESDIR) whose window is one
// push button with a callback resource; the button is pressed with the
// pointer.  "quitting" takes only the empty argument list.
TEST(Quit, PushButtonNamingQuitting) {
    const struct {
        const char *callback;
        bool quits;
        const char *warning;  // the line written instead, when it runs on
    } cases[] = {
        {"quitting()", true, nullptr},
        {"quitting(1)", false,
         "Warning: XmtCallback: procedure \"quitting\" takes no arguments, 1 argument given "
         "(callback of widget \"quit\")\n"},
        {"quiting()", false,
         "Warning: XmtCallback: no procedure named \"quiting\" is registered (callback of widget \"quit\")\n"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.callback);
        TempDir dir;
        dir.write("korvalene", std::string("korvalene.xmtChildren: XmPushButton quit;\n"
                                           "korvalene.quit.activateCallback: ") +
                                   c.callback + "\n");
        std::string node = dir.write("isdninfo", "");
        // A name of its own per run, for the window search; the resources
        // above match the class.
        std::string name = "button" + std::to_string(n++);
        Child child(with_device(node, {korvalene_binary(), "-name", name}, {{"XAPPLRESDIR", dir.path() + "/"}}));
        Window w = wait_for_window(name);
        ASSERT_NE(w, 0u) << child.errors();
        std::vector<WindowInfo> tree = window_tree(w);
        ASSERT_FALSE(tree.empty());
        const WindowInfo &button = tree.front();
        ASSERT_GT(button.width, 0);
        const std::string before = child.errors();
        // No --sync: it would wait for a motion that never comes when the
        // pointer is there already (from the run before).
        xdotool({"mousemove", std::to_string(button.x + button.width / 2), std::to_string(button.y + button.height / 2),
                 "sleep", "0.1", "click", "1"});
        if (c.quits) {
            ASSERT_TRUE(child.wait(5s));
            EXPECT_EQ(child.exit_status(), 0);
            EXPECT_EQ(child.errors(), before);
        } else {
            EXPECT_TRUE(wait_until([&] { return child.errors() == before + c.warning; }, 5s)) << child.errors();
            usleep(300000);
            EXPECT_TRUE(child.running());
            EXPECT_EQ(child.errors(), before + c.warning);
        }
        EXPECT_EQ(child.output(), "");
    }
}

// A creation callback runs while the window is being built, before
// "quitting" is registered: it warns that there is no such procedure, and
// start-up goes on to the device.
TEST(Quit, CreationCallbackNamingQuittingComesTooEarly) {
    TempDir dir;
    dir.write("korvalene",
              "korvalene.xmtChildren: XmLabel early;\n"
              "korvalene.early.xmtCreationCallback: quitting()\n");
    RunResult r =
        run({{korvalene_binary()}, {{"XFILESEARCHPATH", dir.path() + "/%N"}, {"XAPPLRESDIR", dir.path() + "/none/"}}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err,
              "Warning: XmtCallback: no procedure named \"quitting\" is registered (callback of widget \"early\")\n"
              "/dev/isdninfo: No such file or directory\n");
    EXPECT_EQ(r.out, "");
}
