// The widget-type registry: the single and list registrars, popup types,
// and what registering a name again does (the later registration wins).
#include "harness/harness.h"
#include "harness/widget_tree.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <X11/Shell.h>
#include <Xmt/Create.h>
#include <Xmt/WidgetType.h>

#include <cstring>
#include <string>

using namespace harness;

namespace {

// Adapters with the constructor signature the registry stores; each casts away const from the name
// because the Motif creation functions take a plain char pointer.
Widget make_label(Widget p, String n, ArgList a, Cardinal c) {
    return XmCreateLabel(p, const_cast<char *>(n), a, c);
}
Widget make_button(Widget p, String n, ArgList a, Cardinal c) {
    return XmCreatePushButton(p, const_cast<char *>(n), a, c);
}
Widget make_column(Widget p, String n, ArgList a, Cardinal c) {
    return XmCreateRowColumn(p, const_cast<char *>(n), a, c);
}

TEST(WidgetTypeRegistry, EveryRegistrarRecordsWhatItIsGiven) {
    XmtRegisterWidgetClass("Label", xmLabelWidgetClass);
    XmtRegisterWidgetConstructor("Button", make_button);
    XmtRegisterPopupClass("Transient", transientShellWidgetClass);
    XmtRegisterPopupConstructor("PopButton", make_button);
    // The list registrars take name and value pairs and stop at the null pointer where the next
    // name would be.
    XmtVaRegisterWidgetClasses("C1", xmLabelWidgetClass, "C2", xmPushButtonWidgetClass, "C3", xmRowColumnWidgetClass,
                               nullptr);
    XmtVaRegisterWidgetConstructors("K1", make_label, "K2", make_button, "K3", make_column, nullptr);

    // Expected record per name: a class registration leaves the constructor null, a constructor
    // registration leaves the class null, and only the popup registrars set popup.
    const struct {
        const char *name;
        WidgetClass wclass;
        XmtWidgetConstructor constructor;
        bool popup;
    } cases[] = {
        {"Label", xmLabelWidgetClass, nullptr, false},
        {"Button", nullptr, make_button, false},
        {"Transient", transientShellWidgetClass, nullptr, true},
        {"PopButton", nullptr, make_button, true},
        {"C1", xmLabelWidgetClass, nullptr, false},
        {"C2", xmPushButtonWidgetClass, nullptr, false},
        {"C3", xmRowColumnWidgetClass, nullptr, false},
        {"K1", nullptr, make_label, false},
        {"K2", nullptr, make_button, false},
        {"K3", nullptr, make_column, false},
    };
    for (const auto &c : cases) {
        const XmtWidgetType *t = XmtLookupWidgetType(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_STREQ(t->name, c.name);
        EXPECT_EQ(t->wclass, c.wclass) << c.name;
        EXPECT_EQ(t->constructor, c.constructor) << c.name;
        // popup is compared as nonzero, so any true value the registry stores passes.
        EXPECT_EQ(t->popup != 0, c.popup) << c.name;
    }
    // Names are case sensitive; nothing else got registered.
    for (const char *name : {"label", "LABEL", "C4", "K4", "", "Label "})
        EXPECT_EQ(XmtLookupWidgetType(name), nullptr) << name;
}

TEST(WidgetTypeRegistry, RegisteringANameAgainReplacesItsType) {
    // A writable array, so the test can overwrite the caller's copy after registering and show
    // that the record does not point into it.
    char name[] = "Thing";
    XmtRegisterWidgetClass(name, xmLabelWidgetClass);
    // The registry keeps a copy of the name.
    std::strcpy(name, "Other");
    XmtWidgetType *first = XmtLookupWidgetType("Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Thing");
    EXPECT_EQ(XmtLookupWidgetType("Other"), nullptr);

    // Same name, other registrar: the popup constructor replaces the class and sets popup.
    XmtRegisterPopupConstructor("Thing", make_button);
    XmtWidgetType *second = XmtLookupWidgetType("Thing");
    EXPECT_EQ(second, first) << "one record per name, updated in place";
    EXPECT_EQ(second->wclass, nullptr);
    EXPECT_EQ(second->constructor, make_button);
    EXPECT_TRUE(second->popup);

    // A single pair through the list registrar also clears what the popup registration set,
    // putting the constructor back to null and popup to false.
    XmtVaRegisterWidgetClasses("Thing", xmRowColumnWidgetClass, nullptr);
    EXPECT_EQ(first->wclass, xmRowColumnWidgetClass);
    EXPECT_EQ(first->constructor, nullptr);
    EXPECT_FALSE(first->popup);

    // Incomplete registrations change nothing.
    XmtRegisterWidgetClass("Thing", nullptr);
    XmtRegisterWidgetConstructor(nullptr, make_label);
    EXPECT_EQ(first->wclass, xmRowColumnWidgetClass);
    // Looking up a null name gives null rather than failing.
    EXPECT_EQ(XmtLookupWidgetType(nullptr), nullptr);
}

// A type registered after the Motif set takes the place of the Motif one
// for the widgets created from then on.
TEST(WidgetTypeRegistry, LaterRegistrationDecidesWhatIsCreated) {
    // The resources give the shell a row column named box, and give box a label named a.
    XtApp app({}, {"test.xmtChildren: XmRowColumn box;", "*box.xmtChildren: XmLabel a;"});
    XmtRegisterMotifWidgets();
    // Registers the Motif type name XmLabel again, with the push-button constructor, after the
    // Motif set is in.
    XmtRegisterWidgetConstructor("XmLabel", make_button);
    XmtCreateChildren(app.shell());
    // The row column is unchanged, but child a is built by make_button and so dumps as
    // XmPushButton.
    EXPECT_EQ(dump_widget_tree(app.shell()),
              (std::vector<std::string>{"test.box XmRowColumn managed", "test.box.a XmPushButton managed"}));
}

}  // namespace
