// Decoding and reading of status snapshots, without X.
#include "harness/harness.h"

#include "harness/snapshots.h"
#include "harness/usage_cases.h"
#include "snapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lines 1, 2, 4 and 6 of a snapshot with the given tokens after each label.
struct Lines {
    std::string ids = "idmap:\tHiSax HiSax - - \n";
    std::string channels = "chmap:\t0 1 -1 -1 \n";
    std::string usages = "usage:\t0 0 0 0 \n";
    std::string numbers = "phone:\t??? ??? ??? ??? \n";
};

SnapshotRows decode(const Lines &l) {
    SnapshotRows rows;
    std::memset(&rows, 0x55, sizeof rows);
    decode_snapshot(l.ids.c_str(), l.channels.c_str(), l.usages.c_str(), l.numbers.c_str(), &rows);
    return rows;
}

std::string usage_line(int slot0, int slot1 = 0) {
    return "usage:\t" + std::to_string(slot0) + " " + std::to_string(slot1) + " 0 0 \n";
}

}  // namespace

TEST(SnapshotDecode, UsageWordGivesRowTexts) {
    for (const harness::UsageCase &c : harness::kUsageCases) {
        for (int slot = 0; slot < 2; ++slot) {
            Lines l;
            l.usages = slot == 0 ? usage_line(c.usage) : usage_line(0, c.usage);
            const std::string number = harness::kUsageCaseNumber;
            l.numbers = slot == 0 ? "phone:\t" + number + " ??? \n" : "phone:\t??? " + number + " \n";
            SnapshotRows rows = decode(l);
            const RowTexts &r = rows.row[slot];
            SCOPED_TRACE("usage " + std::to_string(c.usage) + " in slot " + std::to_string(slot));
            EXPECT_TRUE(rows.shown[slot]);
            EXPECT_STREQ(r.state, c.state);
            EXPECT_STREQ(r.colour, c.colour);
            EXPECT_STREQ(r.number, c.number);
            EXPECT_STREQ(r.type, c.type);
            EXPECT_STREQ(r.driver_id, "HiSax");
        }
    }
}

TEST(SnapshotDecode, ReferenceSnapshotOfTheKernel) {
    // An incoming voice call on slot 0, slot 1 idle, 64 slots per line.
    std::string ids = "idmap:\tHiSax HiSax ", chans = "chmap:\t0 1 ", uses = "usage:\t4 0 ",
                phones = "phone:\t0301234567 ??? ";
    for (int i = 2; i < 64; ++i) {
        ids += "- ";
        chans += "-1 ";
        uses += "0 ";
        phones += "??? ";
    }
    SnapshotRows rows;
    decode_snapshot((ids + "\n").c_str(), (chans + "\n").c_str(), (uses + "\n").c_str(), (phones + "\n").c_str(),
                    &rows);
    ASSERT_TRUE(rows.shown[0] && rows.shown[1]);
    EXPECT_STREQ(rows.row[0].state, "Online");
    EXPECT_STREQ(rows.row[0].colour, "yellow");
    EXPECT_STREQ(rows.row[0].number, "0301234567");
    EXPECT_STREQ(rows.row[0].type, "Voice");
    EXPECT_STREQ(rows.row[1].state, "Offline");
    EXPECT_STREQ(rows.row[1].number, "-------------");
}

TEST(SnapshotDecode, ChannelNumberMinusOneSkipsOnlyThatSlot) {
    struct Case {
        const char *channels;
        bool shown0, shown1;
    } cases[] = {
        {"chmap:\t0 -1 \n", true, false}, {"chmap:\t-1 1 \n", false, true}, {"chmap:\t-1 -1 \n", false, false},
        {"chmap:\t0 -2 \n", true, true},  {"chmap:\t7 0 \n", true, true},   {"chmap:\t+0 -1x \n", true, false},
    };
    for (const Case &c : cases) {
        Lines l;
        l.channels = c.channels;
        l.usages = usage_line(1, 2);
        l.numbers = "phone:\tA B \n";
        SnapshotRows rows = decode(l);
        SCOPED_TRACE(c.channels);
        EXPECT_EQ(rows.shown[0], c.shown0);
        EXPECT_EQ(rows.shown[1], c.shown1);
        // Slot 1 takes the second token of every line, whatever slot 0 was.
        if (rows.shown[1]) {
            EXPECT_STREQ(rows.row[1].type, "Modem");
            EXPECT_STREQ(rows.row[1].number, "B");
            EXPECT_STREQ(rows.row[1].driver_id, "HiSax");
        }
    }
}

TEST(SnapshotDecode, TokenPlacement) {
    // How the cursor finds slot 0's and slot 1's token in one line.
    struct Case {
        const char *ids;
        const char *id0, *id1;
    } cases[] = {
        {"idmap:\tA B C \n", "A", "B"},
        {"idmap:\tA  B \n", "A", "B"},   // more than one separator between the runs
        {"idmap:\t\tA B \n", "A", "B"},  // an empty token right after the label is passed over
        {"idmap:\tABCD  EF \n", "ABCD", "EF"},
        {"idmap:   ABCD EF\n", "ABCD", "D"},  // two more blanks after the label: slot 1 takes the rest of slot 0's run
        {"idmap: \t\t\tAB C\n", "AB", "AB"},  // so many that the advance lands before slot 0's run
        {"idmap:\tA\n", "A", "A"},            // no second token: slot 1 keeps slot 0's text
        {"idmap:\tA B", "A", "B"},            // no newline
        {"idmap\n", "", ""},                  // a line shorter than its label
        {"", "", ""},
        {"idmap:\t\n", "", ""},
    };
    for (const Case &c : cases) {
        Lines l;
        l.ids = c.ids;
        SnapshotRows rows = decode(l);
        SCOPED_TRACE(std::string("line ") + c.ids);
        EXPECT_STREQ(rows.row[0].driver_id, c.id0);
        EXPECT_STREQ(rows.row[1].driver_id, c.id1);
    }
}

TEST(SnapshotDecode, LongTokensAreCutAndTheNextSlotStillGetsItsOwn) {
    std::string t31(31, 'a'), t32(32, 'b'), t300(300, 'c');
    struct Case {
        std::string token;
        std::string shown;
    } cases[] = {{t31, t31}, {t32, t32.substr(0, 31)}, {t300, t300.substr(0, 31)}};
    for (const Case &c : cases) {
        Lines l;
        l.ids = "idmap:\t" + c.token + " second \n";
        l.numbers = "phone:\t" + c.token + " 12345 \n";
        l.usages = "usage:\t1" + std::string(c.token.size(), '0') + " 2 \n";  // a huge number
        l.channels = "chmap:\t0" + c.token + " 1 \n";
        SnapshotRows rows = decode(l);
        SCOPED_TRACE(c.token.size());
        EXPECT_EQ(rows.row[0].driver_id, c.shown);
        EXPECT_EQ(rows.row[0].number, c.shown);
        EXPECT_STREQ(rows.row[1].driver_id, "second");
        EXPECT_STREQ(rows.row[1].number, "12345");
        EXPECT_STREQ(rows.row[1].type, "Modem");
        EXPECT_TRUE(rows.shown[1]);
    }
}

TEST(SnapshotDecode, UsageWithoutNumberKeepsTheValueBefore) {
    Lines l;
    l.usages = "usage:\tx 5 \n";  // slot 0: no number, the usage word stays 0
    l.numbers = "phone:\t1 2 \n";
    SnapshotRows rows = decode(l);
    EXPECT_STREQ(rows.row[0].state, "Offline");
    EXPECT_STREQ(rows.row[1].type, "Fax");
    l.usages = "usage:\t3 x \n";  // slot 1: keeps slot 0's word
    rows = decode(l);
    EXPECT_STREQ(rows.row[1].type, "Net");
}

namespace {

// Six buffers like the tool's, and a framer over them.
struct Framing {
    std::vector<std::vector<char>> storage =
        std::vector<std::vector<char>>(kSnapshotLines, std::vector<char>(kLineBufferSize, 'x'));
    char *lines[kSnapshotLines];
    SnapshotFramer framer;
    Framing() {
        for (int i = 0; i < kSnapshotLines; ++i) lines[i] = storage[i].data();
    }
    // The six lines of the snapshot just completed, one after the other.
    std::string snapshot() const {
        std::string s;
        for (const char *l : lines) s += l;
        return s;
    }
};

// The whole snapshots that `stream` gives when it comes in pieces of
// `piece` bytes (0: in one piece).
std::vector<std::string> frame(const std::string &stream, std::size_t piece = 0) {
    Framing f;
    std::vector<std::string> out;
    std::size_t step = piece ? piece : std::max<std::size_t>(stream.size(), 1);
    for (std::size_t at = 0; at < stream.size(); at += step) {
        std::size_t n = std::min(step, stream.size() - at);
        for (std::size_t used = 0; used < n;) {
            FrameResult r = frame_bytes(f.framer, f.lines, stream.data() + at + used, n - used);
            used += r.used;
            if (r.whole) out.push_back(f.snapshot());
        }
    }
    return out;
}

std::string kernel_snapshot(int usage0, const std::string &number0 = "0301234567") {
    harness::Slot s0, s1;
    s0.usage = usage0;
    s0.number = number0;
    s1.channel = 1;
    return harness::snapshot(s0, s1);
}

// The lines of `snapshot` from line `from` (counted from 0) on.
std::string lines_from(const std::string &snapshot, int from) {
    std::size_t at = 0;
    for (int i = 0; i < from; ++i) at = snapshot.find('\n', at) + 1;
    return snapshot.substr(at);
}

}  // namespace

TEST(SnapshotFrame, StreamsAndTheSnapshotsTheyGive) {
    const std::string a = kernel_snapshot(4), b = kernel_snapshot(132, "0409876"), c = kernel_snapshot(1, "77");
    const std::string a5 = a.substr(0, a.rfind("phone:"));  // its first five lines
    struct Case {
        const char *what;
        std::string stream;
        std::vector<std::string> whole;
    } cases[] = {
        {"one snapshot", a, {a}},
        {"three in one stream", a + b + c, {a, b, c}},
        {"five lines, then whole ones", a5 + b + c, {b, c}},
        {"five lines twice", a5 + a5 + b, {b}},
        {"no last newline, then whole ones", a.substr(0, a.size() - 1) + b + c, {b, c}},
        {"cut inside its last line", a.substr(0, a.size() - 40) + b, {b}},
        {"cut inside its first line", a.substr(0, 30) + b, {b}},
        {"a lone newline", "\n" + b, {b}},
        {"a lone newline inside a snapshot", a5 + "\n" + lines_from(a, 5) + b, {b}},
        {"a seventh line", a + "phone:\t1 2 \n" + b, {a, b}},
        {"a short label", "id\n" + lines_from(a, 1) + b, {b}},
        {"labels out of order", lines_from(a, 1) + a.substr(0, a.find('\n') + 1) + b, {b}},
        {"a line's label repeated", a5 + lines_from(a, 4) + b, {b}},
        {"garbage before a first line", "xyz idmap:\t" + lines_from(a, 0).substr(7) + b, {a, b}},
        {"NULs without end of line", std::string(20000, '\0') + b, {b}},
        {"a last line that the stream ends", a + c.substr(0, c.size() - 1), {a}},
        {"three lines that the stream ends", a + c.substr(0, c.find("usage:")), {a}},
        {"nothing", "", {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(frame(k.stream), k.whole);
        // However the stream is cut, the same snapshots come out.
        for (std::size_t piece : {1, 2, 7, 8, 100, 1000, 4096}) {
            SCOPED_TRACE("pieces of " + std::to_string(piece));
            EXPECT_EQ(frame(k.stream, piece), k.whole);
        }
    }
}

TEST(SnapshotFrame, LineLengths) {
    // Line lengths with the newline; a line longer than 4094 bytes without
    // it is cut to its first 4094 characters and the rest is dropped.
    const std::string rest = lines_from(kernel_snapshot(0), 1);
    struct Case {
        std::size_t length;
        std::size_t kept;
        bool newline;
    } cases[] = {{8, 8, true},        {4093, 4093, true},  {4094, 4094, true},
                 {4095, 4094, false}, {4096, 4094, false}, {100000, 4094, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        std::string first = "idmap:\t" + std::string(c.length - 8, 'a') + "\n";
        auto whole = frame(first + rest + kernel_snapshot(5));
        ASSERT_EQ(whole.size(), 2u);
        std::string expected = first.substr(0, c.kept - (c.newline ? 1 : 0)) + (c.newline ? "\n" : "") + rest;
        EXPECT_EQ(whole[0], expected);
        EXPECT_EQ(whole[1], kernel_snapshot(5));  // the next snapshot keeps its framing
    }
}

TEST(SnapshotFrame, BytesInsideALineStayInIt) {
    std::string s = kernel_snapshot(0);
    std::string bad = std::string("idmap:\t\0\xff\x01 a\r\n", 14);
    Framing f;
    std::string stream = bad + lines_from(s, 1);
    FrameResult r = frame_bytes(f.framer, f.lines, stream.data(), stream.size());
    ASSERT_TRUE(r.whole);
    EXPECT_EQ(r.used, stream.size());
    EXPECT_STREQ(f.lines[0], "idmap:\t");  // the text ends at the first NUL
    EXPECT_EQ(std::memcmp(f.lines[0], bad.data(), bad.size()), 0);
    EXPECT_EQ(std::string(f.lines[5]), lines_from(s, 5));
}

TEST(SnapshotFrame, StopsAtTheEndOfEachSnapshot) {
    std::string a = kernel_snapshot(4), b = kernel_snapshot(5);
    std::string stream = a + b + b.substr(0, 10);
    Framing f;
    FrameResult r = frame_bytes(f.framer, f.lines, stream.data(), stream.size());
    EXPECT_TRUE(r.whole);
    EXPECT_EQ(r.used, a.size());
    EXPECT_EQ(f.snapshot(), a);
    r = frame_bytes(f.framer, f.lines, stream.data() + a.size(), stream.size() - a.size());
    EXPECT_TRUE(r.whole);
    EXPECT_EQ(r.used, b.size());
    r = frame_bytes(f.framer, f.lines, stream.data() + a.size() + b.size(), 10);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(r.used, 10u);
}

TEST(SnapshotMerge, ALaterSlotReplacesAnEarlierOne) {
    SnapshotRows a{}, b{}, into{};
    a.shown[0] = a.shown[1] = true;
    std::strcpy(a.row[0].number, "a0");
    std::strcpy(a.row[1].number, "a1");
    b.shown[0] = true;  // slot 1 not in use in the later one
    std::strcpy(b.row[0].number, "b0");
    merge_rows(into, a);
    merge_rows(into, b);
    EXPECT_TRUE(into.shown[0] && into.shown[1]);
    EXPECT_STREQ(into.row[0].number, "b0");
    EXPECT_STREQ(into.row[1].number, "a1");
}
