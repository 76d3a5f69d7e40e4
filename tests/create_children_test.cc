// Widget trees built from "xmtChildren" resources, in process on the test's
// own display: the tree below the shell, modifiers, popups, faults in the
// resources, the order of creation and XmtCreateChild.
#include "harness/harness.h"
#include "harness/widget_tree.h"

#include <Xm/Form.h>
#include <Xm/RowColumn.h>
#include <X11/Shell.h>
#include <Xmt/Converters.h>
#include <Xmt/Create.h>
#include <Xmt/Procedures.h>
#include <Xmt/WidgetType.h>

#include <string>
#include <vector>

using namespace harness;

namespace {

using Lines = std::vector<std::string>;

// An application ("test", class "KorvaleneTest") with the Motif types
// registered and `lines` in its database.
struct Tree {
    // Registers the Motif type names once the application exists. Every case can then name XmForm,
    // XmLabel and the rest in its "xmtChildren" values without registering anything itself.
    explicit Tree(const Lines &lines) : app({}, lines) { XmtRegisterMotifWidgets(); }
    // Builds from the shell's own "xmtChildren" value downward. Returns one line per widget below
    // the shell, with full name, type and state, each parent before its children.
    Lines build() {
        XmtCreateChildren(app.shell());
        return dump_widget_tree(app.shell());
    }
    XtApp app;
};

// True when part occurs anywhere in s. The warning checks use it so they depend only on the quoted
// pieces, not on a message's full wording.
bool contains(const std::string &s, const std::string &part) {
    return s.find(part) != std::string::npos;
}

TEST(CreateChildren, BuildsTheDeclaredTreeBelowTheShell) {
    // The form's value mixes tabs, an escaped newline and a name list that breaks across it (ok,
    // then cancel). The parser must take all of that as white space between words.
    Tree t({
        "KorvaleneTest.xmtChildren: XmForm form;",
        // "\\n" is Xrm's escape for a newline in the value.
        "*form.xmtChildren:\tXmRowColumn column; unmanaged XmLabel hidden;\\n\t\tXmPushButton ok,\\n\tcancel;",
        "test.form.column.xmtChildren: XmLabel title; XmPushButton one , two ;",
    });
    // The dump is depth-first, so column's three children come before hidden, ok and cancel. Those
    // three are declared after column in the form's value.
    EXPECT_EQ(t.build(), (Lines{
                             "test.form XmForm managed",
                             "test.form.column XmRowColumn managed",
                             "test.form.column.title XmLabel managed",
                             "test.form.column.one XmPushButton managed",
                             "test.form.column.two XmPushButton managed",
                             "test.form.hidden XmLabel unmanaged",
                             "test.form.ok XmPushButton managed",
                             "test.form.cancel XmPushButton managed",
                         }));
    // Not one warning, so none of the odd white space was taken for a malformed declaration.
    EXPECT_EQ(t.app.warnings(), Lines{});

    // The tree is complete: it realizes and maps like any other.
    t.app.realize_and_map();
    // XtNameToWidget takes the path relative to the shell. It finds the grandchild only if each
    // level was made under the right parent.
    Widget title = XtNameToWidget(t.app.shell(), "form.column.title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(XtIsRealized(title));
}

// The lookup is Xt's own, by the widget's full name and class path.
TEST(CreateChildren, ResourceNamesMatchLikeOtherResources) {
    // Each case pairs the line that gives the shell its form with one that may give the form a
    // label. label_built tells whether the second line should apply to test.form.
    struct Case {
        const char *shell_line, *form_line;
        bool label_built;
    } cases[] = {
        {"test.xmtChildren: XmForm form;", "test.form.xmtChildren: XmLabel l;", true},
        {"KorvaleneTest.xmtChildren: XmForm form;", "*form.xmtChildren: XmLabel l;", true},
        {"?.xmtChildren: XmForm form;", "KorvaleneTest.XmForm.xmtChildren: XmLabel l;", true},
        {"test.XmtChildren: XmForm form;", "*XmForm.XmtChildren: XmLabel l;", true},
        {"test.xmtChildren: XmForm form;", "*other.xmtChildren: XmLabel l;", false},
        {"test.xmtChildren: XmForm form;", "test.xmtChildren.form: XmLabel l;", false},
    };
    // The matching cases use the instance path, a loose "*form", the class names KorvaleneTest and
    // XmForm, Xrm's single-level "?" and the resource class XmtChildren. "*other" names another
    // widget, and "test.xmtChildren.form" puts the resource name in mid-path, so neither reaches
    // the form.
    for (const auto &c : cases) {
        // Each application opens a display connection, with a database, of
        // its own.
        Tree t({c.shell_line, c.form_line});
        // Every shell line in the table applies, so the form is always built. The label is added
        // only when the form's line matches.
        Lines expected{"test.form XmForm managed"};
        if (c.label_built) expected.push_back("test.form.l XmLabel managed");
        EXPECT_EQ(t.build(), expected) << c.shell_line << " / " << c.form_line;
    }
}

TEST(CreateChildren, ModifiersAndPopupTypes) {
    // Transient becomes a popup type. Children of that type are attached as popup shells of their
    // parent, which the dump marks "popup" instead of managed or unmanaged.
    XmtRegisterPopupClass("Transient", transientShellWidgetClass);
    Tree t({
        "test.xmtChildren: XmForm form; Transient dialog; managed Transient other;",
        "*form.xmtChildren: managed unmanaged XmLabel a; unmanaged managed XmLabel b; unmanaged XmLabel c, d;",
        "*dialog.xmtChildren: XmForm inside;",
        "*inside.xmtChildren: XmLabel text;",
    });
    // "managed unmanaged" leaves a unmanaged and "unmanaged managed" leaves b managed. The
    // modifier on "unmanaged XmLabel c, d" covers both names. The popups follow the form's subtree
    // with their own children after them, and "managed" on other still gives a popup.
    EXPECT_EQ(t.build(), (Lines{
                             "test.form XmForm managed",
                             "test.form.a XmLabel unmanaged",
                             "test.form.b XmLabel managed",
                             "test.form.c XmLabel unmanaged",
                             "test.form.d XmLabel unmanaged",
                             "test.dialog TransientShell popup",
                             "test.dialog.inside XmForm managed",
                             "test.dialog.inside.text XmLabel managed",
                             "test.other TransientShell popup",
                         }));
    EXPECT_EQ(t.app.warnings(), Lines{});
}

TEST(CreateChildren, UnknownTypeWarnsOnceAndTheRestIsBuilt) {
    // XmBogus names two children, and x also has children of its own. Neither x, y nor never may
    // appear, while before and after, on either side, are still built.
    Tree t({
        "test.xmtChildren: XmForm form;",
        "*form.xmtChildren: XmLabel before; XmBogus x, y; XmLabel after;",
        "*x.xmtChildren: XmLabel never;",
    });
    EXPECT_EQ(t.build(), (Lines{"test.form XmForm managed", "test.form.before XmLabel managed",
                                "test.form.after XmLabel managed"}));
    // Exactly one warning: one for the whole declaration rather than one per name, and none for
    // x's children, since x is never created.
    ASSERT_EQ(t.app.warnings().size(), 1u);
    const std::string &w = t.app.warnings()[0];
    // The warning must quote the unknown type and the parent's full name, and name the function
    // that reported it.
    EXPECT_TRUE(contains(w, "\"XmBogus\"")) << w;
    EXPECT_TRUE(contains(w, "\"test.form\"")) << w;
    EXPECT_TRUE(contains(w, "XmtCreateChildren")) << w;
}

TEST(CreateChildren, MalformedDeclarationWarnsWithItsTextAndLaterOnesApply) {
    const struct {
        const char *value;
        const char *quoted;
    } cases[] = {
        {"XmLabel a b; XmLabel c;", "\"XmLabel a b;\""},
        {"XmLabel a,; XmLabel c;", "\"XmLabel a,;\""},
        {"XmLabel foo.bar;\tXmLabel c;", "\"XmLabel foo.bar;\""},
        {"; XmLabel c;", "\";\""},
        {"XmLabel c; XmLabel d", "\"XmLabel d\""},
    };
    // In every value c's declaration stands apart from the bad one, so c is always built and only
    // one warning is expected. The quoted text runs from the bad declaration's first word to its
    // ";", or to the end of the text when the ";" is missing, as in "XmLabel d".
    for (const auto &c : cases) {
        // A fresh application per case, whose form gets the case text as its "xmtChildren" value.
        Tree t({"test.xmtChildren: XmForm form;", std::string("*form.xmtChildren: ") + c.value});
        EXPECT_EQ(t.build(), (Lines{"test.form XmForm managed", "test.form.c XmLabel managed"})) << c.value;
        ASSERT_EQ(t.app.warnings().size(), 1u) << c.value;
        const std::string &w = t.app.warnings()[0];
        EXPECT_TRUE(contains(w, c.quoted)) << w;
        EXPECT_TRUE(contains(w, "\"test.form\"")) << w;
    }
}

// Each parent exists before its children; all children of one parent are
// created, in declaration order, before any grandchild.
std::vector<std::string> creation_order;

// Constructor in the form XmtRegisterWidgetConstructor takes. It records "parent/name" before the
// widget is made, so creation_order shows the order of the calls. It then makes a form, so each
// probe can take children of its own.
Widget probe(Widget parent, String name, ArgList args, Cardinal n) {
    creation_order.push_back(std::string(XtName(parent)) + "/" + name);
    return XmCreateForm(parent, const_cast<char *>(name), args, n);
}

TEST(CreateChildren, RecursesSeveralLevelsParentFirstInDeclarationOrder) {
    XmtRegisterWidgetConstructor("Probe", probe);
    Tree t({
        "test.xmtChildren: Probe a; Probe b;",
        "*a.xmtChildren: Probe a1, a2;",
        "*b.xmtChildren: Probe b1;",
        "*a1.xmtChildren: Probe a11;",
        "*a11.xmtChildren: Probe a111;",
        "*a111.xmtChildren: XmLabel leaf;",
    });
    Lines tree = t.build();
    // All of a parent's children come before any of theirs: test/a and test/b first, then a1 and
    // a2 before a11. Recursion then goes child by child, so a's whole subtree comes before b's
    // child b1.
    EXPECT_EQ(creation_order, (Lines{"test/a", "test/b", "a/a1", "a/a2", "a1/a11", "a11/a111", "b/b1"}));
    EXPECT_NE(XtNameToWidget(t.app.shell(), "a.a1.a11.a111.leaf"), nullptr);
    // Eight widgets: the seven probes a, b, a1, a2, b1, a11 and a111, plus leaf, the XmLabel under
    // a111.
    EXPECT_EQ(tree.size(), 8u);
}

// A value that matches its own children would otherwise recurse until the
// stack runs out.  A chain of exactly 100 levels is built without a word.
TEST(CreateChildren, TreesStopAtTheDepthLimitWithAWarning) {
    // chain(n) declares the forms b1 to bn, each the only child of the one before. For example,
    // chain(3) gives test→b1, *b1→b2 and *b2→b3.
    auto chain = [](int levels) {
        Lines lines{"test.xmtChildren: XmForm b1;"};
        for (int i = 1; i < levels; ++i)
            lines.push_back("*b" + std::to_string(i) + ".xmtChildren: XmForm b" + std::to_string(i + 1) + ";");
        return lines;
    };
    // In the first case "*box" matches every box, so each new box declares another. It stops at
    // 100 widgets with one warning. A chain of 101 levels is cut to 100 in the same way, while
    // exactly 100 passes quietly.
    const struct {
        Lines lines;
        std::size_t widgets, warnings;
    } cases[] = {
        {{"test.xmtChildren: XmForm box;", "*box.xmtChildren: XmForm box;"}, 100, 1},
        {chain(100), 100, 0},
        {chain(101), 100, 1},
    };
    for (const auto &c : cases) {
        Tree t(c.lines);
        // The dump leaves out the shell, so its length is the number of widgets built.
        EXPECT_EQ(t.build().size(), c.widgets);
        const Lines &w = t.app.warnings();
        ASSERT_EQ(w.size(), c.warnings) << (w.empty() ? "" : w[0]);
        if (!w.empty()) {
            EXPECT_TRUE(contains(w[0], "deeper than 100 levels")) << w[0];
        }
    }
}

TEST(CreateChildren, CreateChildTakesTheTypeFromXmtType) {
    // The trailing blanks after XmRowColumn must not spoil the type name. nowhere's type is
    // unknown, and untyped has no xmtType at all.
    Tree t({
        "test.xmtChildren: XmForm form;",
        "*form.box.xmtType: XmRowColumn  ",
        "*box.xmtChildren: XmLabel l;",
        "*form.nowhere.xmtType: XmBogus",
    });
    t.build();
    Widget form = XtNameToWidget(t.app.shell(), "form");
    ASSERT_NE(form, nullptr);

    // XmtCreateChild takes the type from box's xmtType under form and creates box managed. It also
    // builds box's own "xmtChildren", as the label l shows.
    Widget box = XmtCreateChild(form, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(XtClass(box), xmRowColumnWidgetClass);
    EXPECT_EQ(XtParent(box), form);
    EXPECT_TRUE(XtIsManaged(box));
    EXPECT_NE(XtNameToWidget(box, "l"), nullptr);
    EXPECT_EQ(t.app.warnings(), Lines{});

    // Both failures return null and warn once each, in call order. untyped's warning quotes its
    // name; nowhere's quotes the unknown type and the parent.
    EXPECT_EQ(XmtCreateChild(form, "untyped"), nullptr);
    EXPECT_EQ(XmtCreateChild(form, "nowhere"), nullptr);
    ASSERT_EQ(t.app.warnings().size(), 2u);
    EXPECT_TRUE(contains(t.app.warnings()[0], "\"untyped\"")) << t.app.warnings()[0];
    EXPECT_TRUE(contains(t.app.warnings()[1], "\"XmBogus\"")) << t.app.warnings()[1];
    EXPECT_TRUE(contains(t.app.warnings()[1], "\"test.form\"")) << t.app.warnings()[1];
}

}  // namespace

namespace {

// File-level, so it outlives each test. The callback test empties it before building.
std::vector<std::string> created;

// Records the widget's name, its managed state when the callback runs, and whether call data came
// with it. None of the expected lines carry call data.
void note_creation(Widget w, XtPointer, XtPointer call_data) {
    created.push_back(std::string(XtName(w)) + (XtIsManaged(w) ? " managed" : " unmanaged") +
                      (call_data ? " with call data" : ""));
}

}  // namespace

TEST(CreateChildren, CreationCallbackRunsWhenTheChildExistsBeforeItsChildren) {
    // The lines are not in tree order, since the database lookup does not depend on it. last lists
    // note twice, so it appears twice in created.
    Tree t({"*form.xmtChildren: XmForm inner; XmLabel last;", "*inner.xmtChildren: XmLabel deep;",
            "test.xmtChildren: XmForm form;", "*inner.xmtCreationCallback: note()", "*deep.xmtCreationCallback: note()",
            "*last.xmtCreationCallback: note(); note()"});
    // Both registrations come before build, the step that creates the widgets whose
    // xmtCreationCallback values name note.
    XmtRegisterCallbackConverter();
    XmtRegisterCallbackProcedure("note", note_creation, XmtRCallbackUnused);
    created.clear();
    t.build();
    // Parent first, each as it is created and managed; children after all
    // of their parent's siblings.
    EXPECT_EQ(created, (std::vector<std::string>{"inner managed", "last managed", "last managed", "deep managed"}));
    EXPECT_TRUE(t.app.warnings().empty());
}
