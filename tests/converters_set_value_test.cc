// XmtSetValue and XmtSetTypedValue on Motif labels: the conversion goes
// through the converter registered for the resource's type.
#include "harness/harness.h"

#include <X11/StringDefs.h>
#include <Xm/BulletinB.h>
#include <Xm/Label.h>
#include <Xmt/Converters.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

#include <cstring>
#include <string>

#include "harness/warnings.h"
#include "harness/xmstring_dump.h"

namespace {

using harness::label_text;

class SetValue : public ::testing::Test {
protected:
    void SetUp() override {
        // The converter is registered and the warnings cleared, so only warnings raised by a
        // test's own calls are checked.
        XmtRegisterXmStringConverter();
        label = XtCreateManagedWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
        app.clear_warnings();
    }

    Pixel background() {
        Pixel p = 0;
        XtVaGetValues(label, XmNbackground, &p, nullptr);
        return p;
    }

    // The colour of `pixel` in the label's colormap, as 8-bit RGB.
    std::string rgb(Pixel pixel) {
        // A pixel value only has a meaning within a colormap, so the label's own colormap is
        // queried.
        Colormap cmap = 0;
        XtVaGetValues(label, XmNcolormap, &cmap, nullptr);
        XColor c{};
        c.pixel = pixel;
        XQueryColor(app.display(), cmap, &c);
        char buf[32];
        // Each 16-bit channel is cut down to 8 bits. For example, yellow queries as 0xFFFF,
        // 0xFFFF, 0, which prints as "255,255,0".
        std::snprintf(buf, sizeof buf, "%d,%d,%d", c.red >> 8, c.green >> 8, c.blue >> 8);
        return buf;
    }

    harness::XtApp app;
    Widget label = nullptr;
};

TEST_F(SetValue, LabelStringGoesThroughXmtsConverter) {
    // "@@" becomes a single "@", and "@fB" switches to bold, which label_text shows as "<B>".
    XmtSetValue(label, XmNlabelString, "mail@@host @fBbold");
    EXPECT_EQ(label_text(label), "mail@host <B>bold");
    XmtSetValue(label, XmNlabelString, "plain 0123");
    EXPECT_EQ(label_text(label), "plain 0123");
    EXPECT_TRUE(app.warnings().empty());
}

TEST_F(SetValue, EmptyTextIsSetNotSkipped) {
    XmtSetValue(label, XmNlabelString, "something");
    XmtSetValue(label, XmNlabelString, "");
    XmString s = nullptr;
    XtVaGetValues(label, XmNlabelString, &s, nullptr);
    // An empty text still sets a non-null XmString, which XmStringEmpty reports as empty.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(XmStringEmpty(s));
    XmStringFree(s);
    EXPECT_TRUE(app.warnings().empty());
}

TEST_F(SetValue, BackgroundFromAColourName) {
    XmtSetValue(label, XmNbackground, "yellow");
    EXPECT_EQ(rgb(background()), "255,255,0");
    XmtSetValue(label, XmNbackground, "#1020f0");
    EXPECT_EQ(rgb(background()), "16,32,240");
    EXPECT_TRUE(app.warnings().empty());
}

TEST_F(SetValue, UnknownColourWarnsAndKeepsTheValue) {
    XmtSetValue(label, XmNbackground, "yellow");
    Pixel before = background();
    // A failed colour conversion leaves the earlier pixel in place and only raises a warning.
    XmtSetValue(label, XmNbackground, "no-such-colour");
    EXPECT_EQ(background(), before);
    EXPECT_FALSE(harness::real_warnings(app.warnings()).empty());
}

TEST_F(SetValue, ResourceTheWidgetLacksWarnsAndChangesNothing) {
    // A BulletinBoard has no labelString resource. Its width is read before and after the call to
    // show the failed set changed nothing. Warnings from creating it are cleared first.
    Widget board = XtCreateWidget("board", xmBulletinBoardWidgetClass, app.shell(), nullptr, 0);
    Dimension width = 0;
    XtVaGetValues(board, XmNwidth, &width, nullptr);
    app.clear_warnings();
    XmtSetValue(board, XmNlabelString, "text");
    EXPECT_FALSE(harness::real_warnings(app.warnings()).empty());
    Dimension after = 0;
    XtVaGetValues(board, XmNwidth, &after, nullptr);
    EXPECT_EQ(after, width);
}

TEST_F(SetValue, CallersStringsMayChangeAfterTheCall) {
    char resource[32], value[32];
    std::strcpy(resource, XmNlabelString);
    std::strcpy(value, "first@@");
    XmtSetValue(label, resource, value);
    // Both buffers are overwritten after the call, so the label can only show "first@" if nothing
    // was kept by address.
    std::memset(value, 'X', sizeof value - 1);
    value[sizeof value - 1] = '\0';
    std::memset(resource, 0, sizeof resource);
    EXPECT_EQ(label_text(label), "first@");

    // A second text of the same length must not reuse the first one's result.
    std::strcpy(value, "other@@");
    // "other@@" has the same length as "first@@", so a result looked up by length or by buffer
    // would show "first@" again.
    XmtSetValue(label, XmNlabelString, value);
    EXPECT_EQ(label_text(label), "other@");
}

// Untagged text is drawn with the first entry of a font list without tags.
TEST(SetValueFonts, UntaggedTextUsesTheFirstFontListEntry) {
    // With shadow and highlight set to 0, only the 2-pixel margins are added to the text.
    harness::XtApp app({}, {"*label.fontList: 6x10=R,", "*label.marginWidth: 2", "*label.marginHeight: 2",
                            "*label.highlightThickness: 0", "*label.shadowThickness: 0"});
    XmtRegisterXmStringConverter();
    Widget label = XtCreateManagedWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
    XmtSetValue(label, XmNlabelString, "ABCDEFGHIJ");
    Dimension width = 0, height = 0;
    XtVaGetValues(label, XmNwidth, &width, XmNheight, &height, nullptr);
    // Ten characters in a 6-pixel-wide font give 60, plus a margin of 2 on each side. The height
    // is one 10-pixel line plus the two margins.
    EXPECT_EQ(width, 10 * 6 + 2 * 2);
    EXPECT_EQ(height, 10 + 2 * 2);
}

TEST_F(SetValue, TypedValueConvertsToTheGivenType) {
    // The caller names the source type instead of it being taken from the resource list.
    XmtSetTypedValue(label, XmNbackground, XtRPixel, "yellow");
    EXPECT_EQ(rgb(background()), "255,255,0");
    XmtSetTypedValue(label, XmNlabelString, XmRXmString, "a@@b");
    EXPECT_EQ(label_text(label), "a@b");
    // The same call also covers a numeric resource, given as a string.
    XmtSetTypedValue(label, XmNwidth, XtRDimension, "77");
    Dimension width = 0;
    XtVaGetValues(label, XmNwidth, &width, nullptr);
    EXPECT_EQ(width, 77);
    EXPECT_TRUE(app.warnings().empty()) << app.warnings().front();

    Pixel before = background();
    // A failed typed conversion keeps the old background and warns, just as XmtSetValue does.
    XmtSetTypedValue(label, XmNbackground, XtRPixel, "no-such-colour");
    EXPECT_EQ(background(), before);
    EXPECT_FALSE(harness::real_warnings(app.warnings()).empty());
}

}  // namespace
