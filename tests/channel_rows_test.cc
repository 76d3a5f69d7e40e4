// Snapshots through the reader into real labels: the status device is a
// pipe, the window a plain tree of the tool's eight labels.
#include "harness/harness.h"

#include "harness/in_process_device.h"
#include "harness/snapshots.h"
#include "harness/usage_cases.h"
#include "monitor.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xmt/Converters.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

using namespace harness;

namespace {

const char *const kLabels[] = {"channel0", "line_stat0", "call_number0", "call_type0",
                               "channel1", "line_stat1", "call_number1", "call_type1"};

class ChannelRows : public ::testing::Test {
protected:
    void SetUp() override {
        toplevel = app_.shell();
        XmtRegisterXmStringConverter();
        Widget box = XtVaCreateManagedWidget("layout", xmRowColumnWidgetClass, toplevel, nullptr);
        for (const char *name : kLabels)
            labels_[name] = XtVaCreateManagedWidget(name, xmLabelWidgetClass, box, nullptr);
        app_.realize_and_map();
        device_ = std::make_unique<InProcessDevice>(app_.app());
    }
    void TearDown() override { device_.reset(); }

    // One write to the device, then the event loop runs until it is idle.
    void send(const std::string &bytes) {
        ASSERT_TRUE(device_->write(bytes));
        app_.process_pending();
    }

    std::string text(const char *name) {
        XmString s = nullptr;
        XtVaGetValues(labels_.at(name), XmNlabelString, &s, nullptr);
        if (!s) return "<null>";
        char *t =
            static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
        XmStringFree(s);
        std::string r = t ? t : "";
        XtFree(t);
        return r;
    }

    Pixel background(const char *name) {
        Pixel p = 0;
        XtVaGetValues(labels_.at(name), XmNbackground, &p, nullptr);
        return p;
    }

    Pixel named(const char *colour) {
        XColor exact, screen;
        XAllocNamedColor(app_.display(), DefaultColormap(app_.display(), DefaultScreen(app_.display())), colour,
                         &screen, &exact);
        return screen.pixel;
    }

    // The four texts of a slot's row and the state colour.
    void expect_row(int slot, const std::string &id, const std::string &state, const char *colour,
                    const std::string &number, const std::string &type) {
        std::string n = std::to_string(slot);
        EXPECT_EQ(text(("channel" + n).c_str()), id);
        EXPECT_EQ(text(("line_stat" + n).c_str()), state);
        EXPECT_EQ(background(("line_stat" + n).c_str()), named(colour));
        EXPECT_EQ(text(("call_number" + n).c_str()), number);
        EXPECT_EQ(text(("call_type" + n).c_str()), type);
    }

    // The five settings of slot 0 as one text, to tell snapshots apart.
    std::string row0() {
        return text("channel0") + "|" + text("line_stat0") + "|" + text("call_number0") + "|" + text("call_type0");
    }

    XtApp app_;
    std::map<std::string, Widget> labels_;
    std::unique_ptr<InProcessDevice> device_;
};

}  // namespace

TEST_F(ChannelRows, UsageWordsThroughTheWholePath) {
    for (const UsageCase &c : kUsageCases) {
        SCOPED_TRACE("usage " + std::to_string(c.usage));
        Slot s0, s1;
        s0.usage = c.usage;
        s0.number = kUsageCaseNumber;
        s1.channel = 1;
        s1.usage = c.usage ^ 0x80;  // slot 1 with the other direction
        s1.number = "0409876";
        s1.id = "line1";
        send(snapshot(s0, s1));
        expect_row(0, "HiSax", c.state, c.colour, c.number, c.type);
        if (c.usage & 7) {
            EXPECT_EQ(text("call_number1"), "0409876");
            EXPECT_EQ(background("line_stat1"), named(std::strcmp(c.colour, "red") == 0 ? "yellow" : "red"));
        }
    }
}

TEST_F(ChannelRows, ChannelMinusOneLeavesTheRowAsItWas) {
    Slot s0, s1;
    s0.usage = 4;
    s0.number = "111";
    s1.channel = -1;
    s1.usage = 2;
    send(snapshot(s0, s1));
    expect_row(0, "HiSax", "Online", "yellow", "111", "Voice");
    for (const char *name : {"channel1", "line_stat1", "call_number1", "call_type1"})
        EXPECT_EQ(text(name), name);  // a label without labelString shows its name

    // Slot 0 turns to -1: it keeps its last update; slot 1 still reads the second tokens.
    s0.channel = -1;
    s0.usage = 0;
    s1.channel = 1;
    s1.number = "222";
    send(snapshot(s0, s1));
    expect_row(0, "HiSax", "Online", "yellow", "111", "Voice");
    expect_row(1, "HiSax", "Online", "yellow", "222", "Modem");

    // Both -1: nothing changes, and the six lines are consumed all the same.
    s1.channel = -1;
    send(snapshot(s0, s1));
    expect_row(1, "HiSax", "Online", "yellow", "222", "Modem");
    s0.channel = 0;
    s0.usage = 64;
    send(snapshot(s0, s1));
    expect_row(0, "HiSax", "Excl.", "green", "-------------", "-----");
}

TEST_F(ChannelRows, BurstShowsTheNewest) {
    Slot s0, s1;
    s1.channel = 1;
    std::string burst;
    for (int i = 0; i < 200; ++i) {
        s0.usage = i % 2 ? 129 : 1;
        s0.number = std::to_string(1000 + i);
        burst += snapshot(s0, s1);
    }
    s1.channel = -1;  // the newest leaves slot 1 to the one before it
    s1.number = "not shown";
    s0.number = "newest";
    burst += snapshot(s0, s1);
    send(burst);
    expect_row(0, "HiSax", "Online", "red", "newest", "Raw");
    expect_row(1, "HiSax", "Offline", "green", "-------------", "-----");
}

TEST_F(ChannelRows, ASnapshotInPiecesIsShownWhenItsLastByteComes) {
    Slot s0, s1;
    s0.usage = 4;
    s0.number = "first";
    send(snapshot(s0, s1));
    s0.usage = 133;  // outgoing fax
    s0.number = "second";
    const std::string next = snapshot(s0, s1);
    // The reader takes what has come and returns to the loop: the window
    // keeps the last whole snapshot until the rest arrives.
    for (std::size_t cut : {std::size_t{1}, std::size_t{7}, next.size() / 2, next.size() - 1}) {
        SCOPED_TRACE(cut);
        send(next.substr(0, cut));
        expect_row(0, "HiSax", "Online", "yellow", "first", "Voice");
        send(next.substr(cut));
        expect_row(0, "HiSax", "Online", "red", "second", "Fax");
        s0.number = "first";
        s0.usage = 4;
        send(snapshot(s0, s1));
        s0.usage = 133;
        s0.number = "second";
    }
}

TEST_F(ChannelRows, RowsNeverMixTwoSnapshots) {
    // Two snapshots that differ in every field of slot 0, as one stream cut
    // into pieces of many sizes: after every piece the row shows one of
    // them whole (or, before the first, what the labels showed).
    Slot a0, b0, s1;
    a0.id = "idA";
    a0.usage = 4;
    a0.number = "111111";
    b0.id = "idB";
    b0.usage = 131;
    b0.number = "222222";
    const std::string a = snapshot(a0, s1), b = snapshot(b0, s1);
    const std::string before = row0(), shows_a = "idA|Online|111111|Voice", shows_b = "idB|Online|222222|Net";
    for (std::size_t piece : {3, 61, 200, 997, 1500}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const std::string stream = a + b + a + b;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            send(stream.substr(at, piece));
            const std::string row = row0();
            if (row != before && row != shows_a && row != shows_b)
                ADD_FAILURE() << "after byte " << at + piece << ": " << row;
        }
        EXPECT_EQ(row0(), shows_b);
    }
}

TEST_F(ChannelRows, BadLinesDoNotShiftLaterSnapshots) {
    Slot s0, s1;
    s0.usage = 1;
    std::string good = snapshot(s0, s1);
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"line of 10000 bytes", std::string(9999, 'x') + "\n" + good.substr(good.find('\n') + 1)},
        {"binary bytes and NULs", std::string("idmap:\t\0\xff\x01 a\n", 13) + good.substr(good.find('\n') + 1)},
        {"short label", "id\n" + good.substr(good.find('\n') + 1)},
        {"token of 300 characters", "idmap:\t" + std::string(300, 'T') + " B \n" + good.substr(good.find('\n') + 1)},
        {"a seventh line", good + "phone:\t1 2 \n"},
        {"five lines and then nothing", good.substr(0, good.rfind("phone:"))},
        {"no last newline", good.substr(0, good.size() - 1)},
        {"a lone newline", "\n"},
    };
    // Each bad feed is followed by two good snapshots, of other service
    // types: the second is always shown right (the first, too, unless the
    // bad feed broke it).
    const char *const types[] = {"", "Raw", "Modem", "Net", "Voice", "Fax"};
    int usage = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        send(c.bytes);
        s0.usage = usage;
        send(snapshot(s0, s1));
        usage = usage % 5 + 1;
        s0.usage = usage;
        send(snapshot(s0, s1));
        EXPECT_EQ(text("call_type0"), types[usage]);
        usage = usage % 5 + 1;
    }
    EXPECT_TRUE(app_.warnings().empty());
}

TEST(ChannelRowsMissing, TreeWithoutSomeLabelsSkipsExactlyThoseSettings) {
    XtApp app;
    toplevel = app.shell();
    XmtRegisterXmStringConverter();
    Widget box = XtVaCreateManagedWidget("layout", xmRowColumnWidgetClass, toplevel, nullptr);
    std::map<std::string, Widget> w;
    for (const char *name : kLabels) {
        if (std::strcmp(name, "line_stat1") && std::strcmp(name, "channel0"))
            w[name] = XtVaCreateManagedWidget(name, xmLabelWidgetClass, box, nullptr);
    }
    app.realize_and_map();
    show_channel(0, "red", "n0", "Online", "Net", "id0");
    show_channel(1, "red", "n1", "Online", "Fax", "id1");
    auto text = [&](const char *name) {
        XmString s = nullptr;
        XtVaGetValues(w.at(name), XmNlabelString, &s, nullptr);
        char *t =
            static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
        std::string r = t;
        XtFree(t);
        XmStringFree(s);
        return r;
    };
    EXPECT_EQ(text("line_stat0"), "Online");
    EXPECT_EQ(text("call_number0"), "n0");
    EXPECT_EQ(text("call_type0"), "Net");
    EXPECT_EQ(text("channel1"), "id1");
    EXPECT_EQ(text("call_number1"), "n1");
    EXPECT_EQ(text("call_type1"), "Fax");
    EXPECT_TRUE(app.warnings().empty());
}
