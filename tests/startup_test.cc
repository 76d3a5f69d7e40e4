// Start-up of the real program: command line, display, window.
#include "harness/harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace harness;

TEST(Startup, MissingDeviceEndsWithPerrorLine) {
    RunResult r = run({{korvalene_binary()}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "/dev/isdninfo: No such file or directory\n");
    EXPECT_EQ(r.out, "");
}

namespace {

// An app-defaults file of the class "korvalene" in a directory of the
// test's own, found through XFILESEARCHPATH; the user's own resource files
// are kept out of the way.
struct AppDefaults {
    explicit AppDefaults(const std::string &content) { dir.write("korvalene", content); }
    std::vector<std::pair<std::string, std::string>> env() const {
        return {{"XFILESEARCHPATH", dir.path() + "/%N"},
                {"XUSERFILESEARCHPATH", ""},
                {"XAPPLRESDIR", ""},
                {"XENVIRONMENT", ""},
                {"HOME", dir.path()}};
    }
    TempDir dir;
};

// A small tree of Motif types only.  The leaves have sizes of their own,
// so that they can be told apart from outside; "hidden" is realized with
// the rest but, never managed, never mapped.
const char *const kTree =
    "korvalene.xmtChildren: XmForm form;\n"
    "*form.xmtChildren: XmLabel first; XmBulletinBoard board;\n"
    "*board.xmtChildren: XmPushButton second; unmanaged XmLabel hidden;\n"
    "*first.width: 41\n*first.height: 23\n"
    "*second.width: 57\n*second.height: 29\n"
    "*hidden.width: 13\n*hidden.height: 11\n";

// The window tree below `w` as seen from outside: a window without
// children is "WxH", one with children "(" its children, sorted, ")", and
// a window that is not viewable is marked "!".
std::string window_shape(Display *d, Window w) {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return "?";
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    std::string s = a.map_state == IsViewable ? "" : "!";
    if (n == 0) {
        s += std::to_string(a.width) + "x" + std::to_string(a.height);
    } else {
        std::vector<std::string> shapes;
        for (unsigned i = 0; i < n; ++i) shapes.push_back(window_shape(d, kids[i]));
        std::sort(shapes.begin(), shapes.end());
        s += "(";
        for (std::size_t i = 0; i < shapes.size(); ++i) s += (i ? " " : "") + shapes[i];
        s += ")";
    }
    if (kids) XFree(kids);
    return s;
}

// Runs the program with an empty, readable "/dev/isdninfo" in a mount
// namespace of its own: it reads the end of the file, stops watching the
// device and keeps its window.
Command with_empty_device(const std::vector<std::string> &args, const AppDefaults &defaults) {
    Command c{{"/usr/bin/unshare", "--mount", "--propagation", "private", "--", "/bin/bash", "-c",
               "mount -n -t tmpfs none /dev && touch /dev/isdninfo && exec \"$@\"", "_", korvalene_binary()}};
    c.argv.insert(c.argv.end(), args.begin(), args.end());
    c.env = defaults.env();
    return c;
}

bool can_unshare() {
    return geteuid() == 0 &&
           run({{"/usr/bin/unshare", "--mount", "--propagation", "private", "--", "/bin/true"}}).exit_status == 0;
}

TEST(Startup, AppDefaultsTreeIsBuiltRealizedAndMapped) {
    if (!can_unshare()) GTEST_SKIP() << "needs root for a private /dev";
    const struct {
        std::vector<std::string> args;
        const char *window_name;
    } cases[] = {
        {{}, "korvalene"},
        // The shell's children are given for the class, so another name
        // builds the same tree.
        {{"-name", "other"}, "other"},
        // Words that the X Toolkit does not take are not looked at.
        {{"extra", "words", "-notanoption"}, "korvalene"},
    };
    AppDefaults defaults(kTree);
    for (const auto &c : cases) {
        Child child(with_empty_device(c.args, defaults));
        Window w = wait_for_window(c.window_name);
        ASSERT_NE(w, 0u) << c.window_name << "\n" << child.errors();
        // The shell holds the form, which holds the label and the board,
        // which holds the button and the unmanaged label.
        EXPECT_EQ(window_shape(test_display(), w), "(((!13x11 57x29) 41x23))") << c.window_name;
        EXPECT_TRUE(child.running());
        EXPECT_EQ(child.errors(), "") << c.window_name;
        EXPECT_EQ(child.output(), "");
        child.kill();
        child.wait();
    }
}

// Each of these runs gets as far as opening the device, which this
// machine does not have, without a word on the way: the Motif types are
// registered before the tree is built, and extra words pass silently.
TEST(Startup, ReachesTheDeviceWithoutAMessage) {
    AppDefaults defaults(kTree);
    const std::vector<std::string> cases[] = {
        {},
        {"-name", "other"},
        {"file.txt", "--", "-x"},
        {"-geometry", "+10+10", "more"},
    };
    for (const auto &args : cases) {
        Command c{{korvalene_binary()}, defaults.env()};
        c.argv.insert(c.argv.end(), args.begin(), args.end());
        RunResult r = run(c);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.err, "/dev/isdninfo: No such file or directory\n");
        EXPECT_EQ(r.out, "");
    }
}

// Faults in the tree's resources are Xt warnings on the standard error;
// start-up goes on with what was created.
TEST(Startup, FaultyDeclarationsWarnAndStartUpGoesOn) {
    AppDefaults defaults(
        "korvalene.xmtChildren: XmForm form;\n"
        "*form.xmtChildren: XmNoSuchType a; XmLabel b c; XmLabel d;\n");
    RunResult r = run({{korvalene_binary()}, defaults.env()});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = r.err.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(r.err.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 3u) << r.err;
    EXPECT_EQ(lines[0].rfind("Warning: XmtCreateChildren: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"XmNoSuchType\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"korvalene.form\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Warning: XmtCreateChildren: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"XmLabel b c;\""), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "/dev/isdninfo: No such file or directory");
}

// A display that cannot be opened ends the program inside the X Toolkit,
// with its message, before the device is looked at.
TEST(Startup, UnreachableDisplayEndsWithXtsErrorFirst) {
    int n = 4000;
    while (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) ++n;
    const std::string nowhere = ":" + std::to_string(n);
    const struct {
        std::vector<std::string> args;
        bool with_display;
    } cases[] = {
        {{"-display", nowhere}, true},
        {{}, false},
    };
    for (const auto &c : cases) {
        Command cmd{{korvalene_binary()}};
        cmd.argv.insert(cmd.argv.end(), c.args.begin(), c.args.end());
        cmd.with_display = c.with_display;
        if (!c.with_display) cmd.env = {{"DISPLAY", ""}};
        RunResult r = run(cmd);
        ASSERT_TRUE(r.finished);
        EXPECT_NE(r.exit_status, 0);
        EXPECT_NE(r.err.find("Can't open display"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("/dev/isdninfo"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Warning"), std::string::npos) << r.err;
    }
}

}  // namespace
