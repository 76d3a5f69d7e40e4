// Start-up against a status device that is missing, unreadable, or never
// reached because a line buffer cannot be allocated.
//
// The real program runs with a private /dev (scripts/with-isdninfo) and,
// where the order of start-up matters, with tools/failmalloc_preload.cc,
// which logs when the window was realized and when the device was opened,
// and fails a chosen line-buffer allocation.
#include "harness/harness.h"
#include "harness/status_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace harness;
using namespace std::chrono_literals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// An LD_PRELOAD library cannot come before AddressSanitizer's runtime, and
// its malloc would bypass the sanitizer's allocator.
#define SKIP_WITHOUT_PRELOAD()                                                                \
    do {                                                                                      \
        if (kSanitized) GTEST_SKIP() << "preload libraries do not mix with AddressSanitizer"; \
    } while (0)

std::string runner() {
    return source_path("scripts/with-isdninfo");
}
std::string preload() {
    return tool_path("failmalloc-preload.so");
}

// Whether anyone opens a FIFO for reading while it is watched: a writer's
// open() blocks until a reader comes.
class FifoOpenWatch {
public:
    explicit FifoOpenWatch(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            opened_ = true;
            while (!stop_) std::this_thread::sleep_for(5ms);
            if (fd >= 0) ::close(fd);
        });
    }
    ~FifoOpenWatch() { stop(); }

    bool opened() const { return opened_; }

    // Returns whether a reader had opened the FIFO.
    bool stop() {
        if (!thread_.joinable()) return was_opened_;
        std::this_thread::sleep_for(100ms);  // a reader that came last gets woken
        was_opened_ = opened_;
        // Our own reader releases the writer's open.
        int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        stop_ = true;
        thread_.join();
        if (fd >= 0) ::close(fd);
        return was_opened_;
    }

private:
    std::string path_;
    std::atomic<bool> opened_{false};
    std::atomic<bool> stop_{false};
    bool was_opened_ = false;
    std::thread thread_;
};

bool no_namespace(const RunResult &r) {
    return r.exit_status == 3 &&
           r.err.find("with-isdninfo: cannot make a private mount namespace") != std::string::npos;
}

}  // namespace

TEST(Device, MissingDeviceIsReportedAfterTheWindowIsRealized) {
    if (access("/dev/isdninfo", F_OK) == 0) GTEST_SKIP() << "this host has a /dev/isdninfo";
    SKIP_WITHOUT_PRELOAD();
    TempDir dir;
    std::string log = dir.file("log");
    RunResult r = run({{korvalene_binary()}, {{"LD_PRELOAD", preload()}, {"KORVALENE_PRELOAD_LOG", log}}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "/dev/isdninfo: No such file or directory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file(log), "realized\nfopen /dev/isdninfo realized=1\n");
}

TEST(Device, UnreadableDeviceGivesPermissionDenied) {
    TempDir dir;
    std::string node = dir.write("isdninfo", "idmap:\tHiSax\n");
    ASSERT_EQ(chmod(node.c_str(), 0), 0);
    // The tool runs without capabilities, so that the file mode counts
    // even for root; the X server's socket is open to everyone.
    std::vector<std::string> argv = {runner(),          node, "setpriv", "--inh-caps=-all", "--bounding-set=-all",
                                     korvalene_binary()};
    std::vector<std::pair<std::string, std::string>> env;
    std::string log = dir.file("log");
    if (!kSanitized) env = {{"LD_PRELOAD", preload()}, {"KORVALENE_PRELOAD_LOG", log}};
    RunResult r = run({argv, env});
    ASSERT_TRUE(r.finished);
    if (no_namespace(r)) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "/dev/isdninfo: Permission denied\n");
    EXPECT_EQ(r.out, "");
    if (!kSanitized) {
        EXPECT_EQ(read_file(log), "realized\nfopen /dev/isdninfo realized=1\n");
    }
}

TEST(Device, FailedLineBufferEndsSilentlyWithoutOpeningTheDevice) {
    SKIP_WITHOUT_PRELOAD();
    for (int failing : {1, 6}) {
        SCOPED_TRACE("allocation " + std::to_string(failing));
        TempDir dir;
        std::string fifo = dir.file("isdninfo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string log = dir.file("log");
        FifoOpenWatch watch(fifo);
        RunResult r = run({{runner(), fifo, korvalene_binary()},
                           {{"LD_PRELOAD", preload()},
                            {"KORVALENE_FAIL_MALLOC", std::to_string(failing)},
                            {"KORVALENE_PRELOAD_LOG", log}}});
        ASSERT_TRUE(r.finished);
        if (no_namespace(r)) {
            GTEST_SKIP() << r.err;
        }
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        std::string expected = "realized\n";
        for (int i = 1; i < failing; ++i) expected += "malloc 4096 #" + std::to_string(i) + " ok\n";
        expected += "malloc 4096 #" + std::to_string(failing) + " failed\n";
        EXPECT_EQ(read_file(log), expected);
        EXPECT_FALSE(watch.stop()) << "the device was opened";
    }
}

// The control for the test above: with six good allocations the device is
// opened, once the window is realized.
TEST(Device, SixLineBuffersThenTheDeviceIsOpened) {
    SKIP_WITHOUT_PRELOAD();
    TempDir dir;
    std::string fifo = dir.file("isdninfo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string log = dir.file("log");
    FifoOpenWatch watch(fifo);
    Child tool({{runner(), fifo, korvalene_binary()},
                {{"LD_PRELOAD", preload()}, {"KORVALENE_FAIL_MALLOC", "7"}, {"KORVALENE_PRELOAD_LOG", log}}});
    bool opened = wait_until([&] { return watch.opened() || !tool.running(); }, 10s) && watch.opened();
    if (!opened && tool.wait(0ms) && tool.exit_status() == 3) GTEST_SKIP() << tool.errors();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(wait_until([&] { return read_file(log).find("fopen") != std::string::npos; }, 5s));
    std::string expected = "realized\n";
    for (int i = 1; i <= 6; ++i) expected += "malloc 4096 #" + std::to_string(i) + " ok\n";
    expected += "fopen /dev/isdninfo realized=1\n";
    EXPECT_EQ(read_file(log), expected);
    EXPECT_TRUE(tool.running());
    tool.kill();
    tool.wait(5s);
    watch.stop();
}

// The program reads the stand-in device through the private /dev: each
// snapshot sent is taken, one at a time, while the program keeps running.
TEST(Device, ProgramTakesEachSnapshotFromTheStandIn) {
    StatusDevice dev;
    Child tool({dev.command({korvalene_binary()})});
    if (!dev.open(10s)) {
        if (tool.wait(0ms) && tool.exit_status() == 3) GTEST_SKIP() << tool.errors();
        FAIL() << "the program did not open the device: " << tool.errors();
    }
    EXPECT_TRUE(dev.send_state("id0=HiSax ch0=0 dr0=0 id1=HiSax ch1=1 dr1=0 flags0=0"));
    EXPECT_TRUE(dev.send_state("usage0=4 phone0=0301234567"));
    std::string connected = dev.snapshot_for("flags0=1");
    EXPECT_EQ(connected.size(), 1019u);
    EXPECT_TRUE(dev.send_state("flags0=1"));
    EXPECT_TRUE(tool.running());
    EXPECT_EQ(tool.errors(), "");
}
