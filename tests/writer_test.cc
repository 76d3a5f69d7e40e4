// The stand-in for the status device: isdninfo-writer's snapshots, its
// scenario errors and its pacing on a FIFO, and the with-isdninfo runner.
#include "harness/harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace harness;
using namespace std::chrono_literals;

namespace {

// Path of the writer program under test; every test in this file runs it through `run` or `Child`.
std::string writer() {
    return tool_path("isdninfo-writer");
}
std::string runner() {
    return source_path("scripts/with-isdninfo");
}

// Runs the writer on a scenario file, writing to a regular file.
struct WriterRun {
    RunResult result;
    std::string bytes;
};

// The scenario is written to a fresh directory and the writer's output goes to a file beside it.
// The output is read back before the function returns, because the `TempDir` is destroyed with
// everything in it when `dir` goes out of scope. Standard output and standard error stay in
// `result`, so callers can check both the bytes and the messages.
WriterRun write_scenario(const std::string &scenario) {
    TempDir dir;
    std::string in = dir.write("scenario", scenario);
    std::string out = dir.file("out");
    WriterRun w;
    w.result = run({{writer(), "-o", out, in}, {}, {}, false});
    w.bytes = read_file(out);
    return w;
}

// One snapshot line: the label, the given first tokens, then `fill` up to
// `count` tokens, each followed by a blank.
std::string line(const std::string &label, const std::vector<std::string> &first, const std::string &fill, int count) {
    // Builds the line as label, a tab, then exactly `count` tokens. With `first` = {"4"}, fill "0"
    // and count 3, the result is "usage:\t4 0 0 \n". Each token is followed by a blank, the last
    // one included, as in the kernel's bytes.
    std::string s = label + ":\t";
    // Token i comes from `first` while there are enough of them, otherwise it is `fill`. A `first`
    // longer than `count` is cut at `count`.
    for (int i = 0; i < count; ++i) s += (i < static_cast<int>(first.size()) ? first[i] : fill) + " ";
    return s + "\n";
}

// The tokens given for each of the six lines of a snapshot. An empty vector, as in `snapshot({})`,
// means the whole line is placeholders.
struct Lines {
    std::vector<std::string> id, ch, dr, usage, flags, phone;
};

std::string snapshot(const Lines &l) {
    return line("idmap", l.id, "-", 64) + line("chmap", l.ch, "-1", 64) + line("drmap", l.dr, "-1", 64) +
           line("usage", l.usage, "0", 64) + line("flags", l.flags, "?", 32) + line("phone", l.phone, "???", 64);
}

// The kernel's bytes for HiSax as driver 0 with two B-channels, channel 0
// in an incoming voice call from 0301234567 (connected), channel 1 idle.
const char kKernelExample[] =
    "idmap:\tHiSax HiSax - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
    "- - - - - - - - - - - - - - - - - - - \n"
    "chmap:\t0 1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 "
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n"
    "drmap:\t0 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 "
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n"
    "usage:\t4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
    "0 0 0 0 0 0 0 0 0 0 0 0 0 \n"
    "flags:\t1 ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? ? \n"
    "phone:\t0301234567 ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? "
    "??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? "
    "??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? ??? \n";

}  // namespace

TEST(WriterSnapshot, MatchesTheKernelBytesForTheSameState) {
    std::string example = kKernelExample;
    // 1019 is the idle 1008 plus 8 for the two "HiSax" ids, minus 2 for each of chmap and drmap
    // ("0 1" and "0 0" in place of "-1 -1"), plus 7 for the ten-digit number.
    ASSERT_EQ(example.size(), 1019u);
    std::string ringing = example;
    // "flags:\t1" is 8 bytes, so this swaps only the flag digit. The result is the state before
    // the call connects.
    ringing.replace(ringing.find("flags:\t1"), 8, "flags:\t0");

    // Each scenario line with settings writes one snapshot. The first line sets ids, maps and
    // flags but no usage or number, giving 1019 - 7 = 1012 bytes. The second adds usage and number
    // while flags is still 0, which is the ringing state. The third sets the connected flag.
    WriterRun w = write_scenario(
        "# HiSax with two B-channels; a voice call rings on channel 0, then connects\n"
        "id0=HiSax ch0=0 dr0=0 id1=HiSax ch1=1 dr1=0 flags0=0\n"
        "usage0=4 phone0=0301234567\n"
        "flags0=1\n");
    ASSERT_EQ(w.result.exit_status, 0) << w.result.err;
    EXPECT_EQ(w.result.err, "");
    // Three snapshots back to back. The second starts at offset 1012 and the third at 1012 + 1019
    // = 2031.
    ASSERT_EQ(w.bytes.size(), 1012u + 1019u + 1019u);
    EXPECT_EQ(w.bytes.substr(1012, 1019), ringing);
    EXPECT_EQ(w.bytes.substr(2031), example);
}

TEST(WriterSnapshot, ScenarioLinesGiveTheseBytes) {
    const std::string idle = snapshot({});
    struct Case {
        const char *what;
        std::string scenario;
        std::string bytes;
    };
    // Every case is checked for status 0, an empty standard error, and the exact bytes written.
    const std::vector<Case> cases = {
        {"no driver", "snapshot\n", idle},
        {"comments and blank lines write nothing", "# a comment\n\n   \n  # indented\n", ""},
        {"outgoing voice", "usage0=132 phone0=0301234567\n", snapshot({{}, {}, {}, {"132"}, {}, {"0301234567"}})},
        {"last slot and last driver", "ch63=7 dr63=31 id63=line31 usage63=3 phone63=5 flags31=3\n",
         line("idmap", std::vector<std::string>(63, "-"), "line31", 64) +
             line("chmap", std::vector<std::string>(63, "-1"), "7", 64) +
             line("drmap", std::vector<std::string>(63, "-1"), "31", 64) +
             line("usage", std::vector<std::string>(63, "0"), "3", 64) +
             line("flags", std::vector<std::string>(31, "?"), "3", 32) +
             line("phone", std::vector<std::string>(63, "???"), "5", 64)},
        {"longest plain id and number", "id1=abcdefghijklmnopqrs phone1=0123456789012345678901234567890\n",
         snapshot({{"-", "abcdefghijklmnopqrs"}, {}, {}, {}, {}, {"???", "0123456789012345678901234567890"}})},
        {"placeholders given back", "id0=x ch0=0 flags0=9\nid0=- ch0=-1 flags0=?\n",
         snapshot({{"x"}, {"0"}, {}, {}, {"9"}, {}}) + idle},
        {"numbers are written in decimal", "usage0=+5 ch0=-0 flags0=-1 dr0=007\n",
         snapshot({{}, {"0"}, {"7"}, {"5"}, {"-1"}, {}})},
        {"settings are kept, the last one wins", "usage0=1 usage0=2\nphone0=9\n",
         snapshot({{}, {}, {}, {"2"}, {}, {}}) + snapshot({{}, {}, {}, {"2"}, {}, {"9"}})},
        {"snapshot with settings", "snapshot usage1=64\n", snapshot({{}, {}, {}, {"0", "64"}, {}, {}})},
        {"quoted tokens are sent as they stand", "id0=\"a b\" phone1=\"\" ch0=\"abc\" usage0=\"x\"*3\"y\"\n",
         snapshot({{"a b"}, {"abc"}, {}, {"xxxy"}, {}, {"???", ""}})},
        {"quoted id longer than the kernel's", "id0=\"i\"*40\n",
         snapshot({{std::string(40, 'i')}, {}, {}, {}, {}, {}})},
        {"raw escapes", "raw \"a\\tb\\nc\\rd\\\\e\\\"f\\0g\\x00\\xff\\x7F\"\n",
         std::string("a\tb\nc\rd\\e\"f\0g\0\xff\x7f", 16)},
        {"raw pieces and repeats", "raw \"ab\"*3 \"-\"*0 \"\\n\"\n", "ababab\n"},
        {"raw line of 4094 bytes", "raw \"idmap:\\t\" \"x\"*4086 \"\\n\"\n",
         "idmap:\t" + std::string(4086, 'x') + "\n"},
        {"raw leaves the state alone", "usage0=4\nraw \"z\"\nsnapshot\n",
         snapshot({{}, {}, {}, {"4"}, {}, {}}) + "z" + snapshot({{}, {}, {}, {"4"}, {}, {}})},
        {"burst and split change only the writes", "burst 2\nsnapshot\nraw \"q\"\nsplit 3\nraw \"abcdefg\"\n",
         idle + "q" + "abcdefg"},
        {"a burst left open at the end is written", "burst 3\nraw \"a\"\nraw \"b\"\n", "ab"},
        {"sleep between snapshots", "raw \"1\"\nsleep 0.05\nsleep .01\nsleep 0\nraw \"2\"\n", "12"},
        {"blanks around words", "  usage0=1\t phone0=2  \r\n", snapshot({{}, {}, {}, {"1"}, {}, {"2"}})},
    };
    // `SCOPED_TRACE` names the case in any failure message, since all cases share one set of
    // expectations.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriterRun w = write_scenario(c.scenario);
        EXPECT_EQ(w.result.exit_status, 0) << w.result.err;
        EXPECT_EQ(w.result.err, "");
        EXPECT_EQ(w.bytes, c.bytes);
    }
}

TEST(WriterSnapshot, WritesToStandardOutputByDefault) {
    TempDir dir;
    // Without -o the snapshot goes to standard output. Here the scenario is a file named on the
    // command line.
    RunResult r = run({{writer(), dir.write("s", "usage0=1\n")}, {}, {}, false});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.out, snapshot({{}, {}, {}, {"1"}, {}, {}}));

    // No scenario file is named; the third field supplies the scenario that the writer reads, as a
    // piped standard input.
    RunResult piped = run({{writer()}, {}, dir.write("s2", "raw \"x\"\n"), false});
    EXPECT_EQ(piped.exit_status, 0);
    EXPECT_EQ(piped.out, "x");
}

TEST(WriterErrors, MalformedLineStopsWithItsNumberAndStatus2) {
    struct Case {
        const char *line;
        const char *message;  // what the error says after "NAME:2: "
    };
    const std::vector<Case> cases = {
        {"usage0=4 colour0=red", "unknown key \"colour0\""},
        {"frobnicate 3", "unknown directive \"frobnicate\""},
        {"usage64=1", "key \"usage64\" needs a slot number from 0 to 63"},
        {"flags32=1", "key \"flags32\" needs a driver number from 0 to 31"},
        {"ch01=1", "key \"ch01\" needs a slot number from 0 to 63"},
        {"id=HiSax", "key \"id\" needs a slot number from 0 to 63"},
        {"ch0=abc", "\"ch0\" needs an integer, found \"abc\""},
        {"usage0=4x", "\"usage0\" needs an integer, found \"4x\""},
        {"dr0=99999999999", "\"dr0\" needs an integer, found \"99999999999\""},
        {"flags0=on", "\"flags0\" needs an integer or ?, found \"on\""},
        {"ch0=", "no value for \"ch0\""},
        {"ch0= 1", "no value for \"ch0\""},
        {"id0=abcdefghijklmnopqrst", "\"id0\" is longer than 19 characters (quote it to send it all the same)"},
        {"phone0=01234567890123456789012345678901",
         "\"phone0\" is longer than 31 characters (quote it to send it all the same)"},
        {"usage0=1 junk", "expected KEY=VALUE, found \"junk\""},
        {"phone0=\"ab", "unterminated quoted string"},
        {"phone0=\"ab\"c", "unexpected text after a quoted value"},
        {"raw", "raw needs a quoted string, e.g. raw \"idmap:\\t\\n\""},
        {"raw abc", "expected a quoted string"},
        {"raw \"\\q\"", "unknown escape \\q"},
        {"raw \"\\x4\"", "\\x needs two hexadecimal digits"},
        {"raw \"a\"*", "a repeat count after * must be a number from 0 to 1048576"},
        {"raw \"ab\"*600000", "more than 1048576 bytes"},
        {"sleep", "sleep needs a number of seconds, e.g. sleep 0.5"},
        {"sleep -1", "sleep needs a number of seconds, e.g. sleep 0.5"},
        {"sleep 1 2", "unexpected text after sleep"},
        {"burst 0", "burst needs a count from 1 to 1000"},
        {"split", "split needs a piece size in bytes, e.g. split 100"},
        {"split 10 soon", "the pause after split's piece size must be a number of seconds"},
        {"eof now", "unexpected text after eof"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        // Valid lines come before and after the bad one. The test shows both that the line before
        // it is played and that the later lines are not.
        std::string in = dir.write("scn", std::string("usage0=1\n") + c.line + "\nusage0=2\nraw \"more\"\n");
        std::string out = dir.file("out");
        RunResult r = run({{writer(), "-o", out, in}, {}, {}, false});
        EXPECT_EQ(r.exit_status, 2);
        // An error reads "isdninfo-writer: " followed by the scenario path, the line number, and
        // the message.
        EXPECT_EQ(r.err, "isdninfo-writer: " + in + ":2: " + c.message + "\n");
        // The line before it was played, nothing after it.
        EXPECT_EQ(read_file(out), snapshot({{}, {}, {}, {"1"}, {}, {}}));
    }
}

TEST(WriterErrors, DirectivesThatDoNotFitAnOpenBurst) {
    for (const char *inside : {"sleep 1", "eof", "hold", "burst 2", "split 5"}) {
        SCOPED_TRACE(inside);
        TempDir dir;
        std::string in = dir.write("scn", std::string("raw \"a\"\nburst 2\nraw \"b\"\n") + inside + "\nraw \"c\"\n");
        std::string out = dir.file("out");
        RunResult r = run({{writer(), "-o", out, in}, {}, {}, false});
        EXPECT_EQ(r.exit_status, 2);
        // The message names only the directive's first word: "split 5" gives "split". A one-word
        // directive such as "eof" has no blank, so `find` returns npos and the whole string is
        // kept.
        std::string word = std::string(inside).substr(0, std::string(inside).find(' '));
        EXPECT_EQ(r.err, "isdninfo-writer: " + in + ":4: " + word + " inside a burst\n");
        // Only "a", written before the burst, reaches the file. The "b" held by the open burst is
        // never written, because the error stops the writer first.
        EXPECT_EQ(read_file(out), "a");
    }
}

TEST(WriterErrors, StandardInputIsNamedAndBadCommandLinesGiveStatus2) {
    TempDir dir;
    RunResult r = run({{writer()}, {}, dir.write("s", "\n\nbogus\n"), false});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "isdninfo-writer: <stdin>:3: unknown directive \"bogus\"\n");
    EXPECT_EQ(r.out, "");

    // Each bad command line fails with status 2, a message on standard error, and nothing on
    // standard output. The cases are an unknown option, two scenario files, -o without a path,
    // --demo together with a file, and a scenario file that does not exist.
    for (std::vector<std::string> argv : {std::vector<std::string>{writer(), "--bogus"},
                                          {writer(), "a", "b"},
                                          {writer(), "-o"},
                                          {writer(), "--demo", "a"},
                                          {writer(), dir.file("missing")}}) {
        SCOPED_TRACE(argv.back());
        RunResult bad = run({argv, {}, {}, false});
        EXPECT_EQ(bad.exit_status, 2);
        EXPECT_NE(bad.err, "");
        EXPECT_EQ(bad.out, "");
    }
}

TEST(WriterErrors, UnwritableOutputGivesStatus1) {
    TempDir dir;
    // The output path lies under a directory that does not exist. A failure to open the output
    // gives status 1, not the status 2 used for bad scenarios and command lines.
    RunResult r = run({{writer(), "-o", dir.file("no/such/dir"), dir.write("s", "snapshot\n")}, {}, {}, false});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "isdninfo-writer: " + dir.file("no/such/dir") + ": cannot open: No such file or directory\n");
}

// On a FIFO each write is one snapshot (or burst, or split piece), and the
// next one waits until the reader has taken it, so a late reader still
// reads them one at a time.  The FIFO stays open until eof.
TEST(WriterFifo, OneWriteAtATimeEachTakenBeforeTheNext) {
    TempDir dir;
    std::string fifo = dir.file("fifo");
    // A named pipe, so that each write by the writer can be seen as one read on this side.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string in = dir.write("scn",
                               "usage0=1\n"
                               "usage0=2\n"
                               "burst 2\n"
                               "usage0=3\n"
                               "usage0=4\n"
                               "split 400 0\n"
                               "usage0=5\n"
                               "sleep 0.4\n"
                               "raw \"x\"\n"
                               "eof\n");
    // The writer is started first. Opening a FIFO for reading blocks until a writer opens it, so
    // the `open` below returns once the writer has the FIFO open.
    Child w({{writer(), "-o", fifo, in}, {}, {}, false});
    int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);

    auto snap = [](const char *usage) { return snapshot({{}, {}, {}, {usage}, {}, {}}); };
    std::string fifth = snap("5");
    // "burst 2" makes the next two snapshots one write. "split 400 0" cuts the next 1008-byte
    // snapshot into pieces of 400, 400 and 208 with no pause between them.
    const std::vector<std::string> expected = {
        snap("1"),         snap("2"), snap("3") + snap("4"), fifth.substr(0, 400), fifth.substr(400, 400),
        fifth.substr(800), "x"};
    std::vector<double> at;
    auto start = std::chrono::steady_clock::now();
    for (const std::string &e : expected) {
        // If the writer did not wait for each write to be taken, several writes would pile up in
        // the pipe during this pause. The next read would then return more than one expected
        // piece.
        std::this_thread::sleep_for(150ms);  // the writer would have run ahead by now
        // The buffer is larger than any single write, so a short read can only mean the writer
        // wrote less.
        std::string got(65536, '\0');
        ssize_t n = ::read(fd, &got[0], got.size());
        ASSERT_GT(n, 0) << "end of file too early";
        got.resize(n);
        EXPECT_EQ(got, e);
        at.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // "sleep 0.4" came between the last piece and the raw byte.
    EXPECT_GE(at.back() - at[at.size() - 2], 0.38);
    char c;
    // A read of 0 bytes is end of file, which the reader sees only after the writer has closed the
    // FIFO at "eof".
    EXPECT_EQ(::read(fd, &c, 1), 0);
    ::close(fd);
    ASSERT_TRUE(w.wait(5s));
    EXPECT_EQ(w.exit_status(), 0);
    EXPECT_EQ(w.errors(), "");
}

TEST(WriterFifo, ReaderThatNeverReadsDoesNotHoldTheWriterForEver) {
    TempDir dir;
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader opens the FIFO but does not read until the writer has ended. With a drain timeout
    // of 0.3 seconds, the writer stops waiting for each write to be taken.
    Child w({{writer(), "-o", fifo, "--drain-timeout", "0.3", dir.write("s", "snapshot\nsnapshot\n")}, {}, {}, false});
    int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(w.wait(5s));
    EXPECT_EQ(w.exit_status(), 0);
    std::string got(65536, '\0');
    ssize_t n = ::read(fd, &got[0], got.size());
    // Both idle snapshots of 1008 bytes are still in the pipe, so one read returns them together.
    EXPECT_EQ(n, 2 * 1008);
    ::close(fd);
}

TEST(WriterFifo, ReaderGoneGivesStatus1) {
    TempDir dir;
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The 0.3-second sleep gives the reader time to take the first snapshot and close its end
    // before the second write.
    Child w({{writer(), "-o", fifo, dir.write("s", "snapshot\nsleep 0.3\nsnapshot\n")}, {}, {}, false});
    int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string got(65536, '\0');
    EXPECT_EQ(::read(fd, &got[0], got.size()), 1008);
    ::close(fd);
    ASSERT_TRUE(w.wait(5s));
    // A write after the reader has gone ends the writer with status 1 and a message naming the
    // FIFO.
    EXPECT_EQ(w.exit_status(), 1);
    EXPECT_EQ(w.errors(), "isdninfo-writer: " + fifo + ": the reader has closed the device\n");
}

namespace {

std::vector<std::string> tokens_of(const std::string &snap, const std::string &label) {
    std::size_t at = snap.find(label + ":\t");
    std::vector<std::string> out;
    if (at == std::string::npos) return out;
    // The text between the tab and the newline. When `label` is missing, the empty result makes
    // every later `[0]` index undefined.
    std::string text = snap.substr(at + label.size() + 2, snap.find('\n', at) - at - label.size() - 2);
    // Snapshot lines end each token with a blank, so the last `find` lands on the final blank and
    // `p` reaches `text.size()`.
    for (std::size_t p = 0; p < text.size();) {
        std::size_t q = text.find(' ', p);
        out.push_back(text.substr(p, q - p));
        p = q + 1;
    }
    return out;
}

}  // namespace

// The demo, played without its pauses: every kind of call on the two HiSax
// channels, states that the kernel could report, and a loop.
TEST(WriterDemo, CallsComeAndGoOnTwoHisaxChannelsAndLoop) {
    TempDir dir;
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With a time scale of 0 the demo plays its snapshots without its pauses.
    Child w({{writer(), "-o", fifo, "--demo", "--time-scale", "0"}, {}, {}, false});
    int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);

    std::vector<std::string> snaps;
    std::set<long> usages;
    bool looped = false;
    // The limit of 500 snapshots ends the loop if the demo never comes round again.
    while (!looped && snaps.size() < 500) {
        std::string got(65536, '\0');
        ssize_t n = ::read(fd, &got[0], got.size());
        ASSERT_GT(n, 0);
        got.resize(n);
        // A snapshot has six lines, so six newlines show that each read returned exactly one
        // write.
        ASSERT_EQ(std::count(got.begin(), got.end(), '\n'), 6) << "one snapshot per read";
        // The first two snapshots come again, in order.
        looped = snaps.size() > 3 && got == snaps[1] && snaps.back() == snaps[0];
        snaps.push_back(got);

        SCOPED_TRACE(got);
        EXPECT_EQ(tokens_of(got, "idmap")[0], "HiSax");
        EXPECT_EQ(tokens_of(got, "idmap")[1], "HiSax");
        EXPECT_EQ(tokens_of(got, "idmap")[2], "-");
        EXPECT_EQ(tokens_of(got, "chmap")[0] + tokens_of(got, "chmap")[1], "01");
        EXPECT_EQ(tokens_of(got, "drmap")[0] + tokens_of(got, "drmap")[1], "00");
        long flags = std::stol(tokens_of(got, "flags")[0]);
        for (int ch = 0; ch < 2; ++ch) {
            long usage = std::stol(tokens_of(got, "usage")[ch]);
            usages.insert(usage);
            std::string phone = tokens_of(got, "phone")[ch];
            // The low three bits of usage tell whether a call is on the channel. For example, 196
            // & 7 = 4 is active, while 64 & 7 = 0 is idle despite the exclusive bit.
            bool active = (usage & 7) != 0;
            // An idle channel has no number and is not connected.
            EXPECT_EQ(phone == "???", !active) << "channel " << ch;
            if (!active) {
                // The channel's bit in driver 0's flags must be clear while the channel is idle.
                EXPECT_EQ(flags & (1L << ch), 0) << "channel " << ch;
            }
        }
    }
    ::close(fd);
    EXPECT_TRUE(looped);
    // incoming voice and modem, outgoing net and fax, an exclusive channel
    // idle and in an outgoing voice call
    for (long u : {4L, 2L, 131L, 133L, 64L, 196L}) EXPECT_EQ(usages.count(u), 1u) << "usage " << u;
}

// ---------------------------------------------------------------------------
// The runner.

namespace {

// The names in a directory, "." and ".." included. A directory that cannot be opened gives an
// empty set.
std::set<std::string> dir_entries(const std::string &path) {
    std::set<std::string> names;
    if (DIR *d = opendir(path.c_str())) {
        while (dirent *e = readdir(d)) names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// The mount points of this process's namespace.
std::set<std::string> mount_points() {
    std::set<std::string> points;
    std::string info = read_file("/proc/self/mountinfo");
    std::size_t at = 0;
    // A final line without a newline is still taken, because its end is set to the end of the
    // text.
    while (at < info.size()) {
        std::size_t end = info.find('\n', at);
        if (end == std::string::npos) end = info.size();
        std::string entry = info.substr(at, end - at);
        // "id parent major:minor root mount-point ..."
        std::size_t p = 0;
        // Four blanks are skipped to reach the fifth field. In "36 35 98:0 /a /b rw", `p` stops on
        // the blank before "/b".
        for (int i = 0; i < 4 && p != std::string::npos; ++i) p = entry.find(' ', p + 1);
        if (p != std::string::npos) points.insert(entry.substr(p + 1, entry.find(' ', p + 1) - p - 1));
        at = end + 1;
    }
    return points;
}

bool user_namespaces_allowed() {
    // A trial run with a 5-second limit. Status 0 means an unprivileged user namespace with its
    // own mount namespace can be made here.
    RunResult r = run({{"unshare", "--user", "--map-root-user", "--mount", "true"}, {}, {}, false}, 5s);
    return r.exit_status == 0;
}

}  // namespace

TEST(Runner, CommandSeesTheNodeAndTheUsualDevNodes) {
    TempDir dir;
    std::string node = dir.write("node", "l1\nl2\n");
    // The command reads the node through /dev/isdninfo. It writes to /dev/null, reads four bytes
    // from /dev/zero, and checks the other usual device nodes and directories. Any missing one
    // stops the `&&` chain before "nodes" is printed.
    RunResult r = run({{runner(), node, "sh", "-c",
                        "cat /dev/isdninfo; echo gone >/dev/null; head -c 4 /dev/zero | wc -c;"
                        "test -c /dev/null && test -c /dev/full && test -c /dev/random && test -c /dev/urandom &&"
                        " test -c /dev/tty && test -d /dev/pts && test -d /dev/shm && test -e /dev/ptmx &&"
                        " test -e /dev/fd/0 && echo nodes"},
                       {},
                       {},
                       false});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "l1\nl2\n4\nnodes\n");
    EXPECT_EQ(r.err, "");
}

TEST(Runner, ExitStatusIsTheCommands) {
    TempDir dir;
    std::string node = dir.write("node", "");
    struct Case {
        std::vector<std::string> command;
        // A status of -1 expects no exit status but death by the given signal; here 15 is SIGTERM.
        int status;  // -1: killed by `signal`
        int signal;
    };
    const std::vector<Case> cases = {
        {{"true"}, 0, 0},
        {{"false"}, 1, 0},
        {{"sh", "-c", "exit 7"}, 7, 0},
        {{"sh", "-c", "exit 3"}, 3, 0},
        {{"no-such-command-here"}, 127, 0},
        // The runner becomes the command, so a signal reaches the caller as such.
        {{"sh", "-c", "kill -TERM $$"}, -1, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.back());
        std::vector<std::string> argv = {runner(), node};
        argv.insert(argv.end(), c.command.begin(), c.command.end());
        // A command that cannot be found gives status 127.
        RunResult r = run({argv, {}, {}, false});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exit_status, c.status) << r.err;
        EXPECT_EQ(r.term_signal, c.signal);
    }

    // The scenario form waits for the command and hands on its status too.
    RunResult s = run({{runner(), "--scenario", dir.write("s", "hold\n"), "sh", "-c", "exit 9"}, {}, {}, false});
    EXPECT_EQ(s.exit_status, 9) << s.err;
}

TEST(Runner, LeavesTheHostsDevAsItWas) {
    TempDir dir;
    // Pointing TMPDIR here lets the test check that the runner removes its staging directory after
    // every run.
    TempDir staging;  // the runner's TMPDIR: its staging directory goes here
    std::string node = dir.write("node", "x");
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto dev_before = dir_entries("/dev");
    auto mounts_before = mount_points();
    // A host that already had /dev/isdninfo would hide a node left behind by the runner.
    ASSERT_EQ(dev_before.count("isdninfo"), 0u) << "this host has a /dev/isdninfo";

    // The runs cover success, failure, a command killed with SIGKILL while using a FIFO, a command
    // that cannot be found, a scenario, and a malformed scenario.
    const std::vector<std::vector<std::string>> runs = {
        {runner(), node, "true"},
        {runner(), node, "false"},
        {runner(), fifo, "sh", "-c", "ls /dev/isdninfo >/dev/null; kill -KILL $$"},
        {runner(), node, "no-such-command-here"},
        {runner(), "--scenario", dir.write("s", "snapshot\nhold\n"), "head", "-c", "100", "/dev/isdninfo"},
        {runner(), "--scenario", dir.write("bad", "nonsense\n"), "sh", "-c", "exit 4"},
    };
    for (const auto &argv : runs) {
        SCOPED_TRACE(argv.back());
        RunResult r = run({argv, {{"TMPDIR", staging.path()}}, {}, false});
        EXPECT_TRUE(r.finished);
        // After each run, /dev and the mount table must be as before, and the staging directory
        // must hold only "." and "..".
        EXPECT_EQ(dir_entries("/dev"), dev_before);
        EXPECT_EQ(mount_points(), mounts_before);
        EXPECT_EQ(dir_entries(staging.path()), (std::set<std::string>{".", ".."}));
    }
}

TEST(Runner, ScenarioFormsRunTheWriterAndStopIt) {
    TempDir dir;
    // The command reads one snapshot; the writer would hold the FIFO open
    // for ever and is stopped when the command ends (the runner waits for
    // it, so it would not finish otherwise).
    std::string s = dir.write("s", "usage0=4 phone0=123\nhold\n");
    // Setting usage0=4 and phone0=123 keeps each token the same length as its placeholder, so this
    // snapshot is exactly 1008 bytes. `head` takes it whole and then ends. The 10-second limit
    // catches a runner that would wait for ever on the held writer.
    RunResult r = run({{runner(), "--scenario", s, "head", "-c", "1008", "/dev/isdninfo"}, {}, {}, false}, 10s);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // 16 bytes: "idmap:\t" and the first five "-" placeholders with their blanks. The scenario
    // sets no ids.
    EXPECT_EQ(r.out.substr(0, 16), "idmap:\t- - - - -");
    EXPECT_NE(r.out.find("usage:\t4 0 0 "), std::string::npos);

    // "-" as the scenario reads it from standard input. The command's status 5 is handed on.
    RunResult piped = run({{runner(), "--scenario", "-", "sh", "-c", "cat /dev/isdninfo; exit 5"},
                           {},
                           dir.write("in", "raw \"from stdin\\n\"\n"),
                           false},
                          10s);
    EXPECT_EQ(piped.exit_status, 5) << piped.err;
    EXPECT_EQ(piped.out, "from stdin\n");

    RunResult demo = run({{runner(), "--demo", "head", "-c", "12", "/dev/isdninfo"}, {}, {}, false}, 10s);
    EXPECT_EQ(demo.exit_status, 0) << demo.err;
    // 12 bytes: "idmap:\t" and the demo's first id.
    EXPECT_EQ(demo.out, "idmap:\tHiSax");
}

TEST(Runner, MalformedScenarioStopsTheCommandThatWaitsForTheDevice) {
    TempDir dir;
    std::string s = dir.write("s", "nonsense\n");
    // cat would wait for ever for a writer to open the FIFO.
    RunResult r = run({{runner(), "--scenario", s, "cat", "/dev/isdninfo"}, {}, {}, false}, 10s);
    ASSERT_TRUE(r.finished);
    // Status 2 comes from the malformed scenario, not from `cat`. The writer's message is followed
    // by the runner's own line.
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "isdninfo-writer: " + s +
                         ":1: unknown directive \"nonsense\"\n"
                         "with-isdninfo: the scenario is malformed; the command is stopped\n");
    EXPECT_EQ(r.out, "");
}

TEST(Runner, BadUseGivesStatus2) {
    TempDir dir;
    std::string node = dir.write("node", "");
    // Each misuse gives status 2 and a message. The cases are no arguments, a node without a
    // command, a node that does not exist, --scenario without a file, a scenario that does not
    // exist, and an unknown option.
    for (std::vector<std::string> argv : {std::vector<std::string>{runner()},
                                          {runner(), node},
                                          {runner(), dir.file("missing"), "true"},
                                          {runner(), "--scenario"},
                                          {runner(), "--scenario", dir.file("missing"), "true"},
                                          {runner(), "--bogus", "true"}}) {
        SCOPED_TRACE(argv.size());
        RunResult r = run({argv, {}, {}, false});
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_NE(r.err, "");
    }
}

TEST(Runner, WorksWithoutRootThroughAUserNamespace) {
    if (!user_namespaces_allowed()) GTEST_SKIP() << "user namespaces are not allowed here";
    TempDir dir;
    // The directory and node are opened to others so the unprivileged user 65534 can read them.
    chmod(dir.path().c_str(), 0755);
    std::string node = dir.write("node", "device text\n");
    chmod(node.c_str(), 0644);
    std::vector<std::string> as_nobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // Run as root, the runner is started as user 65534 with no groups. Otherwise the test already
    // runs without root and the runner is started directly.
    if (getuid() != 0) as_nobody.clear();
    std::vector<std::string> argv = as_nobody;
    for (const std::string &a :
         {runner(), node, std::string("sh"), std::string("-c"), std::string("cat /dev/isdninfo; exit 6")}) {
        argv.push_back(a);
    }
    RunResult r = run({argv, {}, {}, false});
    EXPECT_EQ(r.exit_status, 6) << r.err;
    EXPECT_EQ(r.out, "device text\n");
}

TEST(Runner, SaysSoWhereNoNamespaceCanBeMade) {
    if (!user_namespaces_allowed()) GTEST_SKIP() << "needs a user namespace to set up the case";
    // Inside a user namespace that allows no further ones, a process
    // without capabilities can make neither kind of namespace.
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    std::string node = dir.write("node", "");
    std::string script =
        "echo 0 >/proc/sys/user/max_user_namespaces && exec setpriv --inh-caps=-all "
        "--bounding-set=-all \"$0\" \"$1\" true";
    // Inside a new user namespace the script sets the limit of further user namespaces to 0. It
    // then drops every inheritable and bounding capability and runs the runner, passed as $0, on
    // the node, passed as $1. The runner can then make neither kind of namespace and must end with
    // status 3.
    RunResult r = run({{"unshare", "--user", "--map-root-user", "sh", "-c", script, runner(), node}, {}, {}, false});
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_NE(r.err.find("with-isdninfo: cannot make a private mount namespace"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}
