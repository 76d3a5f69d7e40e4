// Decoding and reading of status snapshots, without X.
#include "harness/harness.h"

#include "snapshot.h"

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

struct UsageCase {
    int usage;
    const char *state;
    const char *colour;
    const char *number;  // what the number label shows for remote number "0301234567"
    const char *type;
};

const UsageCase kUsageCases[] = {
    {0, "Offline", "green", "-------------", "-----"},
    {64, "Excl.", "green", "-------------", "-----"},
    {128, "Offline", "green", "-------------", "-----"},  // bit 7 is not read for an idle slot
    {8, "Offline", "green", "-------------", "-----"},
    {16, "Offline", "green", "-------------", "-----"},
    {32, "Offline", "green", "-------------", "-----"},
    {192, "Excl.", "green", "-------------", "-----"},
    {1, "Online", "yellow", "0301234567", "Raw"},
    {129, "Online", "red", "0301234567", "Raw"},
    {65, "Online", "yellow", "0301234567", "Raw"},  // bit 6 is not read for an active slot
    {2, "Online", "yellow", "0301234567", "Modem"},
    {3, "Online", "yellow", "0301234567", "Net"},
    {131, "Online", "red", "0301234567", "Net"},
    {4, "Online", "yellow", "0301234567", "Voice"},
    {132, "Online", "red", "0301234567", "Voice"},
    {5, "Online", "yellow", "0301234567", "Fax"},
    {6, "Online", "yellow", "0301234567", ""},
    {7, "Online", "yellow", "0301234567", ""},
    {13, "Online", "yellow", "0301234567", "Fax"},
    {-1, "Online", "red", "0301234567", ""},
};

}  // namespace

TEST(SnapshotDecode, UsageWordGivesRowTexts) {
    for (const UsageCase &c : kUsageCases) {
        for (int slot = 0; slot < 2; ++slot) {
            Lines l;
            l.usages = slot == 0 ? usage_line(c.usage) : usage_line(0, c.usage);
            l.numbers = slot == 0 ? "phone:\t0301234567 ??? \n" : "phone:\t??? 0301234567 \n";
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
    decode_snapshot((ids + "\n").c_str(), (chans + "\n").c_str(), (uses + "\n").c_str(),
                    (phones + "\n").c_str(), &rows);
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
        {"chmap:\t0 -1 \n", true, false},   {"chmap:\t-1 1 \n", false, true},
        {"chmap:\t-1 -1 \n", false, false}, {"chmap:\t0 -2 \n", true, true},
        {"chmap:\t7 0 \n", true, true},     {"chmap:\t+0 -1x \n", true, false},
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
        {"idmap:\tA  B \n", "A", "B"},            // more than one separator between the runs
        {"idmap:\t\tA B \n", "A", "B"},           // an empty token right after the label is passed over
        {"idmap:\tABCD  EF \n", "ABCD", "EF"},
        {"idmap:   ABCD EF\n", "ABCD", "D"},       // two more blanks after the label: slot 1 takes the rest of slot 0's run
        {"idmap: \t\t\tAB C\n", "AB", "AB"},      // so many that the advance lands before slot 0's run
        {"idmap:\tA\n", "A", "A"},                 // no second token: slot 1 keeps slot 0's text
        {"idmap:\tA B", "A", "B"},                 // no newline
        {"idmap\n", "", ""},                       // a line shorter than its label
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

// A stream over bytes in memory, and six buffers like the tool's.
struct Reader {
    std::string data;
    FILE *in = nullptr;
    std::vector<std::vector<char>> storage = std::vector<std::vector<char>>(6, std::vector<char>(4096, 'x'));
    char *bufs[6];
    explicit Reader(std::string bytes) : data(std::move(bytes)) {
        in = fmemopen(data.empty() ? nullptr : &data[0], data.size(), "r");
        for (int i = 0; i < 6; ++i) bufs[i] = storage[i].data();
    }
    ~Reader() {
        if (in) std::fclose(in);
    }
    int read() { return read_snapshot(in, bufs, 4096); }
    std::string line(int i) const { return storage[i].data(); }
};

std::string six_lines(const std::string &first = "l1\n") { return first + "l2\nl3\nl4\nl5\nl6\n"; }

}  // namespace

TEST(SnapshotRead, LineLengths) {
    // Line lengths with the newline; a line longer than 4094 bytes without
    // it is cut to its first 4094 characters and the rest is dropped.
    struct Case {
        std::size_t length;
        std::string kept;
    } cases[] = {{1, "\n"},
                 {4093, std::string(4092, 'a') + "\n"},
                 {4094, std::string(4093, 'a') + "\n"},
                 {4095, std::string(4094, 'a')},
                 {4096, std::string(4094, 'a')},
                 {10000, std::string(4094, 'a')}};
    for (const Case &c : cases) {
        std::string first(c.length - 1, 'a');
        Reader r(six_lines(first + "\n") + six_lines("m1\n"));
        SCOPED_TRACE(c.length);
        ASSERT_EQ(r.read(), 6);
        EXPECT_EQ(r.line(0), c.kept);
        EXPECT_EQ(r.line(1), "l2\n");
        EXPECT_EQ(r.line(5), "l6\n");
        ASSERT_EQ(r.read(), 6);  // the next snapshot keeps its framing
        EXPECT_EQ(r.line(0), "m1\n");
    }
}

TEST(SnapshotRead, BinaryBytesAndNulsStayInsideTheirLine) {
    std::string bad = std::string("id\0\0\xff\x01 junk\n", 12);
    Reader r(six_lines(bad) + six_lines("next\n"));
    ASSERT_EQ(r.read(), 6);
    EXPECT_EQ(r.line(0), "id");  // the text ends at the first NUL
    EXPECT_EQ(r.line(1), "l2\n");
    ASSERT_EQ(r.read(), 6);
    EXPECT_EQ(r.line(0), "next\n");
}

TEST(SnapshotRead, EndOfStream) {
    {
        Reader r("");
        EXPECT_EQ(r.read(), 0);
        EXPECT_TRUE(std::feof(r.in));
    }
    {
        Reader r("l1\nl2\nl3\n");
        EXPECT_EQ(r.read(), 3);
    }
    {
        Reader r("l1\nl2\nl3\nl4\nl5\nl6");  // the last line cut short still counts
        EXPECT_EQ(r.read(), 6);
        EXPECT_EQ(r.line(5), "l6");
    }
    {
        Reader r(std::string(5000, 'z'));  // an over-long line that the stream ends
        EXPECT_EQ(r.read(), 1);
    }
}

TEST(SnapshotRead, StreamHoldsSnapshotCountsWholeSnapshots) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string two = six_lines() + six_lines("m1\n") + "p1\np2\n";
    ASSERT_EQ(write(fds[1], two.data(), two.size()), static_cast<ssize_t>(two.size()));
    FILE *in = fdopen(fds[0], "r");
    std::vector<std::vector<char>> storage(6, std::vector<char>(4096));
    char *bufs[6];
    for (int i = 0; i < 6; ++i) bufs[i] = storage[i].data();
    ASSERT_EQ(read_snapshot(in, bufs, 4096), 6);  // the stream takes all of it in one read
    EXPECT_TRUE(stream_holds_snapshot(in));
    ASSERT_EQ(read_snapshot(in, bufs, 4096), 6);
    EXPECT_STREQ(bufs[0], "m1\n");
    EXPECT_FALSE(stream_holds_snapshot(in));  // two lines of a third one only
    std::fclose(in);
    close(fds[1]);
}
