// Snapshots through the reader into real labels: the status device is a
// pipe, the window a plain tree of the tool's eight labels.
#include "harness/harness.h"

#include "harness/snapshots.h"
#include "monitor.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xmt/Converters.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>

using namespace harness;

namespace {

const char *const kLabels[] = {"channel0", "line_stat0", "call_number0", "call_type0",
                               "channel1", "line_stat1", "call_number1", "call_type1"};

class ChannelRows : public ::testing::Test {
protected:
    void SetUp() override {
        build({"layout"});
    }

    // The shell holds an XmRowColumn `layout` with the labels named; a name
    // may be left out to make a tree without it.
    void build(const std::vector<std::string> &, const std::vector<std::string> &omit = {}) {
        toplevel = app_.shell();
        XmtRegisterXmStringConverter();
        Widget box = XtVaCreateManagedWidget("layout", xmRowColumnWidgetClass, toplevel, nullptr);
        for (const char *name : kLabels) {
            bool skip = false;
            for (const auto &o : omit) skip = skip || o == name;
            if (!skip) labels_[name] = XtVaCreateManagedWidget(name, xmLabelWidgetClass, box, nullptr);
        }
        app_.realize_and_map();
        ASSERT_EQ(pipe(fds_), 0);
        status_file = fdopen(fds_[0], "r");
        status_input = XtAppAddInput(app_.app(), fds_[0], reinterpret_cast<XtPointer>(XtInputReadMask),
                                     on_status_readable, nullptr);
        static char bufs[6][4096];
        line_buf1 = bufs[0];
        line_buf2 = bufs[1];
        line_buf3 = bufs[2];
        line_buf4 = bufs[3];
        line_buf5 = bufs[4];
        line_buf6 = bufs[5];
        for (auto &b : bufs) b[0] = '\0';
    }

    void send(const std::string &bytes) {
        ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        app_.process_pending();
    }

    std::string text(const char *name) {
        XmString s = nullptr;
        XtVaGetValues(labels_.at(name), XmNlabelString, &s, nullptr);
        if (!s) return "<null>";
        char *t = static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                      XmOUTPUT_ALL));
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

    XtApp app_;
    std::map<std::string, Widget> labels_;
    int fds_[2] = {-1, -1};
};

}  // namespace

TEST_F(ChannelRows, UsageWordsThroughTheWholePath) {
    struct Case {
        int usage;
        const char *state, *colour, *number, *type;
    } cases[] = {
        {0, "Offline", "green", "-------------", "-----"}, {64, "Excl.", "green", "-------------", "-----"},
        {128, "Offline", "green", "-------------", "-----"}, {8, "Offline", "green", "-------------", "-----"},
        {16, "Offline", "green", "-------------", "-----"}, {32, "Offline", "green", "-------------", "-----"},
        {1, "Online", "yellow", "0301234567", "Raw"},        {129, "Online", "red", "0301234567", "Raw"},
        {65, "Online", "yellow", "0301234567", "Raw"},       {2, "Online", "yellow", "0301234567", "Modem"},
        {3, "Online", "yellow", "0301234567", "Net"},        {131, "Online", "red", "0301234567", "Net"},
        {4, "Online", "yellow", "0301234567", "Voice"},      {132, "Online", "red", "0301234567", "Voice"},
        {5, "Online", "yellow", "0301234567", "Fax"},        {6, "Online", "yellow", "0301234567", ""},
        {7, "Online", "yellow", "0301234567", ""},           {13, "Online", "yellow", "0301234567", "Fax"},
        {-1, "Online", "red", "0301234567", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("usage " + std::to_string(c.usage));
        Slot s0, s1;
        s0.usage = c.usage;
        s0.number = "0301234567";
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

TEST_F(ChannelRows, BurstShowsTheNewestAndSplitSnapshotsWait) {
    Slot s0, s1;
    s1.channel = 1;
    s0.usage = 1;
    std::string first = snapshot(s0, s1);
    s0.usage = 129;
    s0.number = "999";
    send(first + snapshot(s0, s1));  // two snapshots in one write
    expect_row(0, "HiSax", "Online", "red", "999", "Raw");

    s0.usage = 133;  // outgoing fax
    std::string next = snapshot(s0, s1);
    std::size_t cut = next.size() / 2;
    ASSERT_EQ(write(fds_[1], next.data(), cut), static_cast<ssize_t>(cut));
    // The reader waits inside its reads for the rest; the second half comes
    // from another thread while the event loop is held.
    std::thread rest([&] {
        usleep(100000);
        if (write(fds_[1], next.data() + cut, next.size() - cut) < 0) {
        }
    });
    app_.process_pending();
    rest.join();
    app_.process_pending();
    expect_row(0, "HiSax", "Online", "red", "999", "Fax");
}

TEST_F(ChannelRows, EndOfStreamStopsWatchingAndKeepsTheLastStatus) {
    Slot s0, s1;
    s0.usage = 3;
    s0.number = "42";
    send(snapshot(s0, s1));
    // A snapshot cut short by the end of the stream changes nothing.
    std::string half = snapshot(Slot{}, Slot{}).substr(0, 300);
    ASSERT_EQ(write(fds_[1], half.data(), half.size()), static_cast<ssize_t>(half.size()));
    close(fds_[1]);
    app_.process_pending();
    EXPECT_EQ(status_input, 0u);
    expect_row(0, "HiSax", "Online", "yellow", "42", "Net");
    // Nothing is left to call the reader: the loop would block, not spin.
    EXPECT_EQ(XtAppPending(app_.app()) & XtIMAlternateInput, 0u);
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
    };
    int usage = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        send(c.bytes);
        s0.usage = usage;
        send(snapshot(s0, s1));
        const char *const types[] = {"Modem", "Net", "Voice", "Fax", "", ""};
        EXPECT_EQ(text("call_type0"), types[usage - 2]);
        ++usage;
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
        char *t = static_cast<char *>(
            XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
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
