// The real program, live: build/korvalene under Xvfb with /dev/isdninfo a
// FIFO that the test writes kernel-format snapshots into.  What the window
// shows is read from outside, as pixels of the state labels.
#include "harness/harness.h"

#include "harness/snapshots.h"
#include "harness/status_device.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <memory>

using namespace harness;

namespace {

constexpr unsigned long kYellow = 0xffff00, kRed = 0xff0000, kGreen = 0x00ff00;

class LiveTool {
public:
    LiveTool() {
        Command cmd;
        cmd.argv = device_.command({korvalene_binary()});
        cmd.env = {{"XAPPLRESDIR", dir_.path() + "/"}, {"XFILESEARCHPATH", dir_.path() + "/%N"}};
        child_ = std::make_unique<Child>(cmd);
        if (!device_.open()) return;
        shell_ = wait_for_window("korvalene");
        if (!shell_) return;
        // The state labels are the two 25 mm wide ones (75 px at 3 px/mm), slot 0 above slot 1.
        wait_until([&] {
            auto tree = window_tree(shell_);
            states_.clear();
            for (const auto &w : tree)
                if (w.width == 75 && w.height == 12 && w.viewable) states_.push_back(w);
            return states_.size() == 2;
        });
        std::sort(states_.begin(), states_.end(), [](const auto &a, const auto &b) { return a.y < b.y; });
    }

    bool ready() const { return shell_ && states_.size() == 2; }
    Child &child() { return *child_; }
    Window shell() const { return shell_; }

    // Like the device: one write, then wait until the reader has taken it all.
    void write_bytes(const std::string &bytes) { EXPECT_TRUE(device_.send(bytes)); }
    void end_of_file() { device_.close(); }

    // The background of slot `slot`'s state label, in a corner clear of its text.
    unsigned long state_colour(int slot) {
        const WindowInfo &w = states_.at(slot);
        return root_pixel(w.x + 2, w.y + 2);
    }
    bool shows(int slot, unsigned long colour) {
        return wait_until([&] { return state_colour(slot) == colour; }, std::chrono::seconds(10));
    }

private:
    TempDir dir_;
    StatusDevice device_;
    std::unique_ptr<Child> child_;
    Window shell_ = 0;
    std::vector<WindowInfo> states_;
};

// Field `n` (counted from 1, as in proc(5)) of /proc/PID/stat.
std::string stat_field(int pid, int n) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t p = s.rfind(')');
    if (p == std::string::npos) return "";
    std::istringstream fields(s.substr(p + 2));
    std::string f;
    for (int i = 3; fields >> f; ++i)
        if (i == n) return f;
    return "";
}

long cpu_ticks(int pid) {
    return std::stol(stat_field(pid, 14)) + std::stol(stat_field(pid, 15));
}

// The korvalene process below the runner (which execs it in a namespace).
int tool_pid(int runner) {
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream comm(entry.path() / "comm");
        std::string c;
        comm >> c;
        if (c != "korvalene") continue;
        int pid = std::stoi(name);
        for (int p = pid; p > 1; p = std::atoi(stat_field(p, 4).c_str()))
            if (p == runner) return pid;
    }
    return -1;
}

Slot active(int usage, const std::string &number = "0301234567") {
    Slot s;
    s.usage = usage;
    s.number = number;
    return s;
}

Slot slot1(int usage = 0) {
    Slot s;
    s.channel = 1;
    s.usage = usage;
    return s;
}

}  // namespace

TEST(LiveRows, StateColoursFollowASequenceOfCalls) {
    LiveTool tool;
    ASSERT_TRUE(tool.ready()) << tool.child().errors();
    Slot s0 = active(0), s1 = slot1();
    struct Step {
        const char *what;
        int usage0, usage1, channel1;
        unsigned long colour0, colour1;
    } steps[] = {
        {"both idle", 0, 0, 1, kGreen, kGreen},
        {"incoming voice on 0", 4, 0, 1, kYellow, kGreen},
        {"1 dials out (net)", 4, 131, 1, kYellow, kRed},
        {"0 hangs up, 1 reserved", 0, 131, 1, kGreen, kRed},
        {"1 not in use: keeps its row", 64, 0, -1, kGreen, kRed},
        {"1 back, exclusive and idle", 65, 64, 1, kYellow, kGreen},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        s0.usage = st.usage0;
        s1.usage = st.usage1;
        s1.channel = st.channel1;
        tool.write_bytes(snapshot(s0, s1));
        EXPECT_TRUE(tool.shows(0, st.colour0)) << std::hex << tool.state_colour(0);
        EXPECT_TRUE(tool.shows(1, st.colour1)) << std::hex << tool.state_colour(1);
    }
    EXPECT_TRUE(tool.child().running());
    EXPECT_EQ(tool.child().errors(), "");
}

TEST(LiveRows, BadInputLeavesTheToolAliveAndCorrect) {
    LiveTool tool;
    ASSERT_TRUE(tool.ready()) << tool.child().errors();
    auto first_line = [](std::size_t length) {  // a driver-id line of `length` bytes with its newline
        std::string l = "idmap:\tHiSax HiSax ";
        while (l.size() + 2 < length) l += "- ";
        l.resize(length - 1, '-');
        return l + "\n";
    };
    auto tail = [](const std::string &snap) { return snap.substr(snap.find('\n') + 1); };  // lines 2 to 6
    // Each case spoils a snapshot `s` whose slot 0 is still shown in its colour.
    struct Case {
        const char *what;
        std::function<std::string(const std::string &s)> spoil;
        bool shown;  // false: the snapshot is broken and not shown at all
    } cases[] = {
        {"a seventh line", [](const std::string &s) { return s + "phone:\t1 2 \n"; }, true},
        {"line of 4093 bytes", [&](const std::string &s) { return first_line(4093) + tail(s); }, true},
        {"line of 4094 bytes", [&](const std::string &s) { return first_line(4094) + tail(s); }, true},
        {"line of 4095 bytes", [&](const std::string &s) { return first_line(4095) + tail(s); }, true},
        {"line of 10000 bytes", [&](const std::string &s) { return first_line(10000) + tail(s); }, true},
        {"token of 31 characters",
         [&](const std::string &s) { return "idmap:\t" + std::string(31, 'a') + " B \n" + tail(s); }, true},
        {"token of 32 characters",
         [&](const std::string &s) { return "idmap:\t" + std::string(32, 'b') + " B \n" + tail(s); }, true},
        {"token of 300 characters",
         [&](const std::string &s) { return "idmap:\t" + std::string(300, 'c') + " B \n" + tail(s); }, true},
        {"binary bytes and NULs",
         [&](const std::string &s) { return std::string("idmap:\t\0\x01\xfe\xff \x7f\0 x\n", 17) + tail(s); }, true},
        {"label shorter than 7 bytes", [&](const std::string &s) { return "id:\n" + tail(s); }, false},
        {"missing newline", [](const std::string &s) { return s.substr(0, s.size() - 1); }, false},
    };
    bool red = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        red = !red;
        const std::string s = snapshot(active(red ? 129 : 1), slot1());
        tool.write_bytes(c.spoil(s));
        if (!c.shown) tool.write_bytes(s);  // the next whole one is
        // Seen on the screen once the reader has returned to the event loop.
        EXPECT_TRUE(tool.shows(0, red ? kRed : kYellow)) << std::hex << tool.state_colour(0);
        // The next good snapshot is shown as it is.
        tool.write_bytes(snapshot(active(0), slot1()));
        EXPECT_TRUE(tool.shows(0, kGreen)) << std::hex << tool.state_colour(0);
        ASSERT_TRUE(tool.child().running()) << tool.child().errors();
    }

    // A snapshot split over several writes, then a burst of two in one write.
    std::string split = snapshot(active(2), slot1(132));
    for (std::size_t at = 0; at < split.size(); at += 300) {
        tool.write_bytes(split.substr(at, 300));
        usleep(50000);
    }
    EXPECT_TRUE(tool.shows(1, kRed));
    EXPECT_TRUE(tool.shows(0, kYellow));
    tool.write_bytes(snapshot(active(0), slot1(3)) + snapshot(active(129), slot1(0)));
    EXPECT_TRUE(tool.shows(0, kRed));
    EXPECT_TRUE(tool.shows(1, kGreen));
    EXPECT_EQ(tool.child().errors(), "");
}

TEST(LiveRows, EndOfFileKeepsTheWindowIdleAndClosable) {
    LiveTool tool;
    ASSERT_TRUE(tool.ready()) << tool.child().errors();
    tool.write_bytes(snapshot(active(132), slot1(4)));
    ASSERT_TRUE(tool.shows(0, kRed));
    tool.end_of_file();
    int pid = tool_pid(tool.child().pid());
    ASSERT_GT(pid, 0);
    usleep(300000);
    long before = cpu_ticks(pid);
    usleep(1000000);
    long after = cpu_ticks(pid);
    EXPECT_LE(after - before, 2) << "the tool spins at the end of the file";
    EXPECT_EQ(tool.state_colour(0), kRed);
    EXPECT_EQ(tool.state_colour(1), kYellow);
    // Still responsive: the window manager's close request ends it.
    send_delete_window(tool.shell());
    ASSERT_TRUE(tool.child().wait(std::chrono::seconds(10)));
    EXPECT_EQ(tool.child().exit_status(), 0);
    EXPECT_EQ(tool.child().errors(), "");
    EXPECT_EQ(tool.child().output(), "");
}

// Whatever a writer does, the window keeps answering, and the whole
// snapshots that follow are shown right.
TEST(LiveRows, AnyWriterLeavesTheRowsRight) {
    LiveTool tool;
    ASSERT_TRUE(tool.ready()) << tool.child().errors();
    const std::string a = snapshot(active(129), slot1(4)), b = snapshot(active(1), slot1(131));
    auto in_pieces = [&](const std::string &stream, std::size_t piece, useconds_t pause) {
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            tool.write_bytes(stream.substr(at, piece));
            usleep(pause);
        }
    };
    struct Feed {
        const char *what;
        std::function<void()> write;
    } feeds[] = {
        {"five lines and then nothing", [&] { tool.write_bytes(a.substr(0, a.rfind("phone:"))); }},
        {"a snapshot without its last newline", [&] { tool.write_bytes(a.substr(0, a.size() - 1)); }},
        {"a lone newline", [&] { tool.write_bytes("\n"); }},
        {"one and a half snapshots, the rest after a pause",
         [&] {
             tool.write_bytes(a + b.substr(0, b.size() / 2));
             usleep(300000);
             tool.write_bytes(b.substr(b.size() / 2));
         }},
        {"writes of a few hundred bytes with pauses", [&] { in_pieces(a + b + a, 300, 20000); }},
        {"writes of single bytes", [&] { in_pieces(b, 1, 0); }},
        {"a burst of 500 snapshots in one write",
         [&] {
             std::string burst;
             for (int i = 0; i < 250; ++i) burst += a + b;
             tool.write_bytes(burst);
         }},
    };
    bool red = false;
    for (const Feed &f : feeds) {
        SCOPED_TRACE(f.what);
        f.write();
        // The next whole snapshot may complete what the feed left; the one
        // after it is shown as it is.
        tool.write_bytes(snapshot(active(0), slot1(0)));
        red = !red;
        tool.write_bytes(snapshot(active(red ? 132 : 4), slot1(red ? 0 : 128 + 5)));
        EXPECT_TRUE(tool.shows(0, red ? kRed : kYellow)) << std::hex << tool.state_colour(0);
        EXPECT_TRUE(tool.shows(1, red ? kGreen : kRed)) << std::hex << tool.state_colour(1);
        ASSERT_TRUE(tool.child().running()) << tool.child().errors();
    }
    EXPECT_EQ(tool.child().errors(), "");
}

TEST(LiveRows, AStalledSnapshotLeavesTheWindowClosable) {
    LiveTool tool;
    ASSERT_TRUE(tool.ready()) << tool.child().errors();
    const std::string s = snapshot(active(132), slot1());
    tool.write_bytes(s);
    ASSERT_TRUE(tool.shows(0, kRed));
    tool.write_bytes(s.substr(0, s.rfind("phone:") + 10));  // five lines and a piece of the sixth
    send_delete_window(tool.shell());
    ASSERT_TRUE(tool.child().wait(std::chrono::seconds(10))) << "the close request waits for the writer";
    EXPECT_EQ(tool.child().exit_status(), 0);
    EXPECT_EQ(tool.child().errors(), "");
}

TEST(LiveRows, ASourceWithoutEndStillMapsAndCloses) {
    // A character device of NUL bytes at the device's path: never a
    // newline, never an end.
    Child tool({{source_path("scripts/with-isdninfo"), "/dev/zero", korvalene_binary()}});
    Window shell = wait_for_window("korvalene");
    ASSERT_NE(shell, 0u) << tool.errors();
    send_delete_window(shell);
    ASSERT_TRUE(tool.wait(std::chrono::seconds(10)));
    EXPECT_EQ(tool.exit_status(), 0);
    EXPECT_EQ(tool.errors(), "");
}

TEST(LiveRows, TheEndOfTheXServerEndsTheToolMidSnapshot) {
    // A server of this test's own, since it goes away.
    Child server({{"Xvfb", "-displayfd", "1", "-nolisten", "tcp"}, {}, {}, false});
    ASSERT_TRUE(wait_until([&] { return server.output().find('\n') != std::string::npos; }));
    std::string display = ":" + server.output().substr(0, server.output().find('\n'));
    StatusDevice device;
    Command cmd;
    cmd.argv = device.command({korvalene_binary()});
    cmd.env = {{"DISPLAY", display}};
    cmd.with_display = false;
    Child tool(cmd);
    ASSERT_TRUE(device.open()) << tool.errors();  // the window is up: the device is opened last
    const std::string s = snapshot(active(4), slot1());
    ASSERT_TRUE(device.send(s + s.substr(0, s.size() / 2)));
    server.kill(SIGKILL);
    ASSERT_TRUE(tool.wait(std::chrono::seconds(10))) << "the tool did not notice the server's end";
    EXPECT_TRUE(tool.exited());
    EXPECT_NE(tool.exit_status(), 0);
}
