// The String-to-Widget converter on widget-valued resources of Motif and
// the X Toolkit: "MenuWidget", "Widget" and "Window".
#include "harness/harness.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xmt/Converters.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

#include "harness/warnings.h"

namespace {

// test
//   form                 XmForm
//     a, b               XmLabel
//     bar                menu bar
//       file             XmCascadeButton
//       popup_filemenu   (pop-up) XmMenuShell
//         filemenu       pulldown XmRowColumn
//   pop                  (pop-up) TopLevelShell
class WidgetConverter : public ::testing::Test {
protected:
    void SetUp() override {
        XmtRegisterWidgetConverter();
        form = XtCreateManagedWidget("form", xmFormWidgetClass, app.shell(), nullptr, 0);
        a = XtCreateManagedWidget("a", xmLabelWidgetClass, form, nullptr, 0);
        b = XtCreateManagedWidget("b", xmLabelWidgetClass, form, nullptr, 0);
        // XmCreateMenuBar does not manage the bar, so it is managed separately.
        bar = XmCreateMenuBar(form, const_cast<char *>("bar"), nullptr, 0);
        XtManageChild(bar);
        file = XtCreateManagedWidget("file", xmCascadeButtonWidgetClass, bar, nullptr, 0);
        // The pulldown is created inside its own menu shell and is left unmanaged. That shell sits
        // between the pulldown and the bar.
        menu = XmCreatePulldownMenu(bar, const_cast<char *>("filemenu"), nullptr, 0);
        // The pop-up shell is not realized in SetUp, so it has no window yet.
        pop = XtCreatePopupShell("pop", topLevelShellWidgetClass, app.shell(), nullptr, 0);
        app.clear_warnings();
    }

    harness::XtApp app;
    Widget form{}, a{}, b{}, bar{}, file{}, menu{}, pop{};
};

TEST_F(WidgetConverter, MenuWidgetResourceNamesThePulldown) {
    // A class-name path, which only Xmt's lookup understands.
    XmtSetValue(file, XmNsubMenuId, "*XmMenuShell.XmRowColumn");
    Widget got = nullptr;
    XtVaGetValues(file, XmNsubMenuId, &got, nullptr);
    EXPECT_EQ(got, menu);
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(WidgetConverter, WidgetConstraintNamesTheSibling) {
    // topWidget only takes effect with XmATTACH_WIDGET, so the attachment is set first.
    XtVaSetValues(b, XmNtopAttachment, XmATTACH_WIDGET, nullptr);
    // Both a and b are XmLabel children of form. The test expects the lookup to give a.
    XmtSetValue(b, XmNtopWidget, "form.XmLabel");
    Widget got = nullptr;
    XtVaGetValues(b, XmNtopWidget, &got, nullptr);
    EXPECT_EQ(got, a);
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(WidgetConverter, UnknownNameWarnsAndLeavesTheResource) {
    // A successful set comes first, so the failed one can be seen to leave the menu in place.
    XmtSetValue(file, XmNsubMenuId, "*filemenu");
    app.clear_warnings();
    XmtSetValue(file, XmNsubMenuId, "*no_such_menu");
    Widget got = nullptr;
    XtVaGetValues(file, XmNsubMenuId, &got, nullptr);
    EXPECT_EQ(got, menu);
    harness::ConversionWarnings cw = harness::conversion_warnings(app.warnings(), XtRWidget);
    EXPECT_EQ(cw.count, 1u) << ::testing::PrintToString(app.warnings());
    EXPECT_TRUE(cw.all_name_type) << ::testing::PrintToString(app.warnings());
}

TEST_F(WidgetConverter, WindowResourceNeedsARealizedWidget) {
    Window group = 0;
    XtVaGetValues(pop, XtNwindowGroup, &group, nullptr);
    // "^" names the application shell. It is not realized yet and has no window, so the conversion
    // fails with one Window warning and windowGroup keeps its value.
    XmtSetValue(pop, XtNwindowGroup, "^");
    Window got = 0;
    XtVaGetValues(pop, XtNwindowGroup, &got, nullptr);
    EXPECT_EQ(got, group);
    EXPECT_EQ(harness::conversion_warnings(app.warnings(), XtRWindow).count, 1u)
        << ::testing::PrintToString(app.warnings());

    // Realizing the shell creates its window, which the same "^" then resolves to.
    XtRealizeWidget(app.shell());
    app.clear_warnings();
    XmtSetValue(pop, XtNwindowGroup, "^");
    XtVaGetValues(pop, XtNwindowGroup, &got, nullptr);
    EXPECT_EQ(got, XtWindow(app.shell()));
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(WidgetConverter, NamesAreLookedUpFromTheConvertedObject) {
    // "^" is the parent of the widget whose resource is converted.
    XrmValue from{2, const_cast<XPointer>("^")};
    struct Case {
        Widget object;
        const char *type;
        Widget want;
    };
    // The parent of menu is its menu shell, not bar, so the expected result is taken from
    // XtParent.
    const Case cases[] = {{a, XtRWidget, form}, {file, XmRMenuWidget, bar}, {menu, XtRWidget, XtParent(menu)}};
    for (const Case &c : cases) {
        Widget got = nullptr;
        XrmValue to{sizeof got, reinterpret_cast<XPointer>(&got)};
        EXPECT_TRUE(XtConvertAndStore(c.object, XtRString, &from, c.type, &to)) << XtName(c.object);
        EXPECT_EQ(got, c.want) << XtName(c.object) << " to " << c.type;
    }
    // Too little room for the result: the size needed comes back.
    short small = 0;
    XrmValue to{sizeof small, reinterpret_cast<XPointer>(&small)};
    // A short is too small to hold a Widget, so the conversion returns False and sets to.size to
    // the size it needs.
    EXPECT_FALSE(XtConvertAndStore(a, XtRString, &from, XtRWidget, &to));
    EXPECT_EQ(to.size, sizeof(Widget));
}

}  // namespace
