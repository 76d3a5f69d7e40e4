// Compound strings from "@"-escaped text: XmtCreateXmString and the
// String-to-XmString converter, and which converter is in force.
#include "harness/harness.h"

#include <X11/StringDefs.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <Xmt/Converters.h>
#include <Xmt/Xmt.h>

#include <cstring>
#include <string>

#include "harness/warnings.h"
#include "harness/xmstring_dump.h"

namespace {

using harness::dump_xmstring;

struct EscapeCase {
    const char *text;
    const char *want;  // dump: "<tag>" for a tag switch, "|" for a line break
    bool warns;
};

// Texts without a tag switch carry the default tag, which the dump leaves
// out; the dump shows a tag where it changes ("<>": back to the default).
const EscapeCase kEscapes[] = {
    {"", "", false},
    {"plain text 42", "plain text 42", false},
    {"a@@b", "a@b", false},
    {"@@", "@", false},
    {"@@@@", "@@", false},
    {"@@f", "@f", false},  // the pair is read first, so no font switch
    {"x@fBbold", "x<B>bold", false},
    {"@f(CWcode@fRroman", "<CW>code<R>roman", false},
    {"@f[BOLD]big", "<BOLD>big", false},
    {"@f[a b]c", "<a b>c", false},
    {"@fB", "", false},
    {"@fBa@f[]b", "<B>a<>b", false},  // an empty tag goes back to the default
    {"a\nb", "a|b", false},
    {"\n", "|", false},
    {"@fBa\nb", "<B>a|b", false},
    // What is not understood stays as text, with a warning.
    {"a@xb", "a@xb", true},
    {"a@", "a@", true},
    {"a@f", "a@f", true},
    {"@f(C", "@f(C", true},
    {"@f[BOLD", "@f[BOLD", true},
    {"@x and @y", "@x and @y", true},
    {"@x@@", "@x@", true},
};

class XmStringEscapes : public ::testing::Test {
protected:
    harness::XtApp app;
};

TEST_F(XmStringEscapes, CreateXmStringReadsTheEscapes) {
    for (const EscapeCase &c : kEscapes) {
        app.clear_warnings();
        XmString s = XmtCreateXmString(const_cast<String>(c.text));
        EXPECT_EQ(dump_xmstring(s), c.want) << "text \"" << c.text << "\"";
        EXPECT_EQ(harness::real_warnings(app.warnings()).size(), c.warns ? 1u : 0u) << "text \"" << c.text << "\"";
        if (s) XmStringFree(s);
    }
}

TEST_F(XmStringEscapes, ConverterReadsTheEscapesAndWarnsForTypeXmString) {
    XmtRegisterXmStringConverter();
    Widget label = XtCreateWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
    for (const EscapeCase &c : kEscapes) {
        app.clear_warnings();
        XrmValue from{static_cast<unsigned>(std::strlen(c.text) + 1), const_cast<XPointer>(c.text)};
        XmString s = nullptr;
        XrmValue to{sizeof s, reinterpret_cast<XPointer>(&s)};
        ASSERT_TRUE(XtConvertAndStore(label, XtRString, &from, XmRXmString, &to)) << "text \"" << c.text << "\"";
        EXPECT_EQ(dump_xmstring(s), c.want) << "text \"" << c.text << "\"";
        harness::ConversionWarnings cw = harness::conversion_warnings(app.warnings(), "XmString");
        EXPECT_EQ(cw.count, c.warns ? 1u : 0u) << "text \"" << c.text << "\"";
        EXPECT_TRUE(cw.all_name_type) << ::testing::PrintToString(app.warnings());
        EXPECT_EQ(harness::real_warnings(app.warnings()).size(), cw.count) << ::testing::PrintToString(app.warnings());
    }
}

TEST_F(XmStringEscapes, EmptyTextIsAnEmptyString) {
    XmString s = XmtCreateXmString(const_cast<String>(""));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(XmStringEmpty(s));
    XmStringFree(s);
}

TEST_F(XmStringEscapes, UntaggedTextEqualsMotifsDefaultTaggedString) {
    XmString ours = XmtCreateXmString(const_cast<String>("a@@b"));
    XmString motif = XmStringCreate(const_cast<char *>("a@b"), const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    EXPECT_TRUE(XmStringCompare(ours, motif));
    XmStringFree(ours);
    XmStringFree(motif);
}

void set_label(Widget w, const char *text) {
    XtVaSetValues(w, XtVaTypedArg, XmNlabelString, XtRString, text, static_cast<int>(std::strlen(text) + 1), nullptr);
}

// The shell is made first, so Motif's own converter is registered when
// Xmt's comes; classes initialized afterwards do not bring Motif's back.
TEST(XmStringRegistration, LaterRegistrationIsInForce) {
    harness::XtApp app;
    Widget label = XtCreateWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
    set_label(label, "a@@b");
    EXPECT_EQ(harness::label_text(label), "a@@b");  // Motif's reads no escapes

    XmtRegisterXmStringConverter();
    set_label(label, "a@@b");
    EXPECT_EQ(harness::label_text(label), "a@b");

    Widget button = XtCreateWidget("button", xmPushButtonWidgetClass, app.shell(), nullptr, 0);
    XtCreateWidget("text", xmTextWidgetClass, app.shell(), nullptr, 0);
    set_label(button, "c@@d");
    EXPECT_EQ(harness::label_text(button), "c@d");
    set_label(label, "e@@f");
    EXPECT_EQ(harness::label_text(label), "e@f");
}

// Registering before any Motif class is initialized: Motif's registrations
// are made first, so they do not replace Xmt's when the shell comes.
TEST(XmStringRegistration, RegistrationBeforeTheShellStaysInForce) {
    XtToolkitInitialize();
    XmtRegisterXmStringConverter();
    harness::XtApp app;
    Widget label = XtCreateWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
    set_label(label, "a@@b");
    EXPECT_EQ(harness::label_text(label), "a@b");
}

TEST(XmStringRegistration, RepeatedRegistrationIsHarmless) {
    harness::XtApp app;
    XmtRegisterXmStringConverter();
    XmtRegisterXmStringConverter();
    Widget label = XtCreateWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
    set_label(label, "@f[X]a@@b");
    EXPECT_EQ(harness::label_text(label), "<X>a@b");
    EXPECT_TRUE(app.warnings().empty());
}

// The converter keeps only the strings of recent texts: a label must keep
// showing its text long after that text's string has left the converter.
TEST(XmStringRecentTexts, LabelsKeepTheirTextsAfterThousandsOfNewOnes) {
    harness::XtApp app;
    XmtRegisterXmStringConverter();
    Widget kept = XtCreateManagedWidget("kept", xmLabelWidgetClass, app.shell(), nullptr, 0);
    Widget busy = XtCreateManagedWidget("busy", xmLabelWidgetClass, app.shell(), nullptr, 0);
    app.realize_and_map();
    set_label(kept, "first@@text");
    for (int i = 0; i < 5000; ++i) set_label(busy, ("number " + std::to_string(i)).c_str());
    app.process_pending();
    EXPECT_EQ(harness::label_text(kept), "first@text");
    EXPECT_EQ(harness::label_text(busy), "number 4999");
    set_label(busy, "first@@text");  // made again, long after it left
    EXPECT_EQ(harness::label_text(busy), "first@text");
    EXPECT_TRUE(app.warnings().empty());
}

}  // namespace
