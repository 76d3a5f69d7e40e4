// The monitor's label setters on top of the name lookup, XmtSetValue and
// Xmt's XmString converter.
#include "harness/harness.h"

#include <Xm/BulletinB.h>
#include <Xm/Label.h>
#include <Xmt/Converters.h>

#include <cstring>

#include "harness/xmstring_dump.h"
#include "monitor.h"

namespace {

// test
//   layout             BulletinBoard
//     box              BulletinBoard
//       line_stat0     Label  (deeper)
//     line_stat0       Label  (nearer, made later)
//     call_number0     BulletinBoard: no labelString
class LabelSetters : public ::testing::Test {
protected:
    void SetUp() override {
        XmtRegisterXmStringConverter();
        toplevel = app.shell();
        Widget layout = XtCreateManagedWidget("layout", xmBulletinBoardWidgetClass, toplevel, nullptr, 0);
        Widget box = XtCreateManagedWidget("box", xmBulletinBoardWidgetClass, layout, nullptr, 0);
        deep = XtCreateManagedWidget("line_stat0", xmLabelWidgetClass, box, nullptr, 0);
        near = XtCreateManagedWidget("line_stat0", xmLabelWidgetClass, layout, nullptr, 0);
        XtCreateManagedWidget("call_number0", xmBulletinBoardWidgetClass, layout, nullptr, 0);
        app.clear_warnings();
    }

    Pixel background(Widget w) {
        Pixel p = 0;
        XtVaGetValues(w, XmNbackground, &p, nullptr);
        return p;
    }

    harness::XtApp app;
    Widget deep{}, near{};
};

TEST_F(LabelSetters, TextAndBackgroundGoToTheNearerLabel) {
    Pixel deep_bg = background(deep);
    set_label_text("*line_stat0", "a@@b");
    set_label_background("*line_stat0", "red");
    EXPECT_EQ(harness::label_text(near), "a@b");
    EXPECT_NE(harness::label_text(deep), "a@b");
    XColor got{};
    got.pixel = background(near);
    XQueryColor(app.display(), DefaultColormap(app.display(), DefaultScreen(app.display())), &got);
    EXPECT_EQ(got.red >> 8, 255);
    EXPECT_EQ(got.green, 0);
    EXPECT_EQ(background(deep), deep_bg);
    EXPECT_TRUE(app.warnings().empty()) << app.warnings().front();
}

TEST_F(LabelSetters, UnmatchedPathIsSkippedSilently) {
    set_label_text("*line_stat0", "before");
    set_label_text("*line_stat7", "after");
    set_label_background("*line_stat7", "red");
    EXPECT_EQ(harness::label_text(near), "before");
    EXPECT_TRUE(app.warnings().empty()) << app.warnings().front();
}

TEST_F(LabelSetters, WidgetWithoutLabelStringWarnsAndReturns) {
    set_label_text("*call_number0", "0123");
    EXPECT_FALSE(app.warnings().empty());
    // The next call is not affected.
    set_label_text("*line_stat0", "next");
    EXPECT_EQ(harness::label_text(near), "next");
}

// The setters keep nothing of the caller's strings: the caller reuses its
// buffers at once.  Texts that share a long prefix show it if anything is
// looked up by the buffer's address or by a part of the text only (the
// conversion cache among them).
TEST_F(LabelSetters, CallerMayOverwriteItsStrings) {
    char path[32], value[32];
    std::strcpy(path, "*line_stat0");
    std::strcpy(value, "Status: kept");
    set_label_text(path, value);
    std::strcpy(path, "*box.line_stat0");
    std::strcpy(value, "Status: gone");
    app.process_pending();
    EXPECT_EQ(harness::label_text(near), "Status: kept");
    EXPECT_NE(harness::label_text(deep), "Status: gone");

    // The same buffers with other contents name another label and text.
    std::strcpy(value, "Status: next");
    set_label_text(path, value);
    std::strcpy(value, "Status: gone");
    app.process_pending();
    EXPECT_EQ(harness::label_text(deep), "Status: next");
    EXPECT_EQ(harness::label_text(near), "Status: kept");

    EXPECT_TRUE(app.warnings().empty()) << app.warnings().front();
}

}  // namespace
