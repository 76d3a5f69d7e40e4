// XmtNameToWidget over one small tree with duplicate names at several
// depths, pop-up children and two widget classes.
#include "harness/harness.h"

#include <X11/Shell.h>
#include <Xm/BulletinB.h>
#include <Xm/Label.h>
#include <Xmt/Xmt.h>

#include <map>
#include <string>

namespace {

// test (application shell, the root)
//   top                 BulletinBoard
//     left              BulletinBoard
//       y               Label
//       z  (pop-up)     TransientShell, made before the ordinary z
//       z               Label
//       inner           BulletinBoard
//         x             Label            depth 4, first in the walk
//     right             BulletinBoard
//       y               Label
//       x               Label            depth 3
//   pop (pop-up)        TopLevelShell
//     w                 Label
class NameToWidget : public ::testing::Test {
protected:
    void SetUp() override {
        Widget root = app.shell();
        w["root"] = root;
        w["top"] = XtCreateWidget("top", xmBulletinBoardWidgetClass, root, nullptr, 0);
        w["left"] = XtCreateWidget("left", xmBulletinBoardWidgetClass, w["top"], nullptr, 0);
        w["left.y"] = XtCreateWidget("y", xmLabelWidgetClass, w["left"], nullptr, 0);
        w["left.z-popup"] = XtCreatePopupShell("z", transientShellWidgetClass, w["left"], nullptr, 0);
        w["left.z"] = XtCreateWidget("z", xmLabelWidgetClass, w["left"], nullptr, 0);
        w["inner"] = XtCreateWidget("inner", xmBulletinBoardWidgetClass, w["left"], nullptr, 0);
        w["inner.x"] = XtCreateWidget("x", xmLabelWidgetClass, w["inner"], nullptr, 0);
        w["right"] = XtCreateWidget("right", xmBulletinBoardWidgetClass, w["top"], nullptr, 0);
        w["right.y"] = XtCreateWidget("y", xmLabelWidgetClass, w["right"], nullptr, 0);
        w["right.x"] = XtCreateWidget("x", xmLabelWidgetClass, w["right"], nullptr, 0);
        w["pop"] = XtCreatePopupShell("pop", topLevelShellWidgetClass, root, nullptr, 0);
        w["pop.w"] = XtCreateWidget("w", xmLabelWidgetClass, w["pop"], nullptr, 0);
        app.clear_warnings();
    }

    std::string key_of(Widget found) {
        if (!found) return "(null)";
        for (const auto &[k, v] : w)
            if (v == found) return k;
        return "(unknown " + harness::widget_path(found) + ")";
    }

    harness::XtApp app;
    std::map<std::string, Widget> w;
};

struct Case {
    const char *ref;  // key of the reference widget
    const char *path;
    const char *want;  // key of the expected widget, "(null)" for none
};

TEST_F(NameToWidget, FindsByTheSearchRules) {
    const Case cases[] = {
        // "*name": the nearest wins over an earlier but deeper one.
        {"root", "*x", "right.x"},
        // Equal depth: the earlier subtree.
        {"root", "*y", "left.y"},
        // Equal depth under one parent: ordinary children before pop-ups,
        // though the pop-up was made first.
        {"root", "*z", "left.z"},
        // Pop-up children are searched as well.
        {"root", "*w", "pop.w"},
        {"root", "*pop.w", "pop.w"},
        {"root", "*nothing", "(null)"},
        // The root itself never matches.
        {"root", "*test", "(null)"},
        {"root", "*top", "top"},
        // Without modifiers the search starts at the root, whatever the
        // reference widget.
        {"inner.x", "*y", "left.y"},
        {"right.y", "top.left.z", "left.z"},
        // "." binds tightly, starting right below the root.
        {"root", "top", "top"},
        {"root", "top.left.y", "left.y"},
        {"root", "top.right.y", "right.y"},
        {"root", "y", "(null)"},
        {"root", "left.y", "(null)"},
        {"root", "*left.x", "(null)"},
        {"root", ".top.right", "right"},
        // "*" inside a path.
        {"root", "top*x", "right.x"},
        {"root", "top.left*x", "inner.x"},
        {"root", "*left*x", "inner.x"},
        // "?" is one level of any name.
        {"root", "top.?.y", "left.y"},
        {"root", "*right.?", "right.y"},
        {"root", "?.?.?.?", "inner.x"},
        {"root", "?", "top"},
        // A class name in place of an instance name.
        {"root", "*XmLabel", "pop.w"},
        {"root", "top*XmLabel", "left.y"},
        {"root", "*XmBulletinBoard", "top"},
        {"root", "*inner.XmLabel", "inner.x"},
        {"root", "*TopLevelShell.XmLabel", "pop.w"},
        // Malformed paths match nothing.
        {"root", "", "(null)"},
        {"root", "top..left", "(null)"},
        {"root", "top.", "(null)"},
        {"root", "*", "(null)"},
        // "^" and "~" move the search root; alone they name the widget.
        {"inner.x", "^", "inner"},
        {"inner.x", "^^", "left"},
        {"inner.x", "~", "root"},
        {"pop.w", "~", "pop"},
        {"root", "^", "(null)"},
        {"root", "~", "root"},
        {"inner.x", "^^*x", "inner.x"},
        {"inner.x", "^^.y", "left.y"},
        {"inner.x", "^^y", "left.y"},
        {"inner.x", "^*y", "(null)"},
        {"pop.w", "~*w", "pop.w"},
        {"pop.w", "~*y", "(null)"},
        // Applied right to left: "^~" is the parent of the shell.
        {"pop.w", "^~", "root"},
        {"pop.w", "~^", "pop"},
    };
    for (const Case &c : cases) {
        Widget found = XmtNameToWidget(w.at(c.ref), const_cast<String>(c.path));
        EXPECT_EQ(key_of(found), c.want) << "from " << c.ref << ", path \"" << c.path << "\"";
    }
    EXPECT_TRUE(app.warnings().empty()) << app.warnings().front();
}

TEST_F(NameToWidget, SeesTheTreeOfTheMoment) {
    String path = "*x";
    ASSERT_EQ(XmtNameToWidget(w["root"], path), w["right.x"]);
    XtDestroyWidget(w["right.x"]);  // destruction completes outside dispatch
    EXPECT_EQ(XmtNameToWidget(w["root"], path), w["inner.x"]);
    Widget nearer = XtCreateWidget("x", xmLabelWidgetClass, w["top"], nullptr, 0);
    EXPECT_EQ(XmtNameToWidget(w["root"], path), nearer);
}

}  // namespace
