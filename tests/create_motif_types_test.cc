// The Motif widget types that XmtRegisterMotifWidgets registers: exactly
// the expected 58 names, each a creation function that this machine's Motif
// declares, and each creating a widget of the expected class in the
// expected place when named in an "xmtChildren" resource.
#include "harness/harness.h"

#include "create/motif_widgets.h"

#include <Xm/XmAll.h>
#include <X11/IntrinsicP.h>
#include <Xmt/Create.h>
#include <Xmt/WidgetType.h>

#include <dirent.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Where a type's widget ends up relative to the board it is declared in. The switch in
// EachTypeCreatesItsClassInItsPlace checks each kind.
enum class Place {
    Child,     // a managed child of the parent
    Scrolled,  // a managed child of a scrolled window that is a managed child of the parent
    InDialog,  // an unmanaged child of an XmDialogShell, a popup of the parent
    InMenu,    // an unmanaged child of an XmMenuShell, a popup of the parent
    Popup,     // a popup shell of the parent
};

// One row per registered type: its name, the class the created widget must have, its place, and
// the type of the board it is declared in.
struct Expected {
    const char *name;
    WidgetClass wclass;
    Place place;
    // Only the two cascade button rows set another type, XmMenuBar.
    const char *parent = "XmBulletinBoard";  // the type of the parent it is made in
};

// Filled in at run time: the class pointers are variables of libXm.
std::vector<Expected> expected_types() {
    using P = Place;
    // 58 rows, matching kMotifWidgetTypeCount. Several names share a class, for instance
    // XmMenuBar, XmOptionMenu, XmPopupMenu, XmPulldownMenu and XmRadioBox with XmRowColumn, so the
    // class alone does not tell types apart.
    return {
        {"XmArrowButton", xmArrowButtonWidgetClass, P::Child},
        {"XmArrowButtonGadget", xmArrowButtonGadgetClass, P::Child},
        {"XmBulletinBoard", xmBulletinBoardWidgetClass, P::Child},
        {"XmCascadeButton", xmCascadeButtonWidgetClass, P::Child, "XmMenuBar"},
        {"XmCascadeButtonGadget", xmCascadeButtonGadgetClass, P::Child, "XmMenuBar"},
        {"XmComboBox", xmComboBoxWidgetClass, P::Child},
        {"XmCommand", xmCommandWidgetClass, P::Child},
        {"XmContainer", xmContainerWidgetClass, P::Child},
        {"XmDrawingArea", xmDrawingAreaWidgetClass, P::Child},
        {"XmDrawnButton", xmDrawnButtonWidgetClass, P::Child},
        {"XmFileSelectionBox", xmFileSelectionBoxWidgetClass, P::Child},
        {"XmForm", xmFormWidgetClass, P::Child},
        {"XmFrame", xmFrameWidgetClass, P::Child},
        {"XmIconGadget", xmIconGadgetClass, P::Child},
        {"XmLabel", xmLabelWidgetClass, P::Child},
        {"XmLabelGadget", xmLabelGadgetClass, P::Child},
        {"XmList", xmListWidgetClass, P::Child},
        {"XmMainWindow", xmMainWindowWidgetClass, P::Child},
        {"XmMessageBox", xmMessageBoxWidgetClass, P::Child},
        {"XmNotebook", xmNotebookWidgetClass, P::Child},
        {"XmPanedWindow", xmPanedWindowWidgetClass, P::Child},
        {"XmPushButton", xmPushButtonWidgetClass, P::Child},
        {"XmPushButtonGadget", xmPushButtonGadgetClass, P::Child},
        {"XmRowColumn", xmRowColumnWidgetClass, P::Child},
        {"XmScale", xmScaleWidgetClass, P::Child},
        {"XmScrollBar", xmScrollBarWidgetClass, P::Child},
        {"XmScrolledWindow", xmScrolledWindowWidgetClass, P::Child},
        {"XmSelectionBox", xmSelectionBoxWidgetClass, P::Child},
        {"XmSeparator", xmSeparatorWidgetClass, P::Child},
        {"XmSeparatorGadget", xmSeparatorGadgetClass, P::Child},
        {"XmSimpleSpinBox", xmSimpleSpinBoxWidgetClass, P::Child},
        {"XmSpinBox", xmSpinBoxWidgetClass, P::Child},
        {"XmText", xmTextWidgetClass, P::Child},
        {"XmTextField", xmTextFieldWidgetClass, P::Child},
        {"XmToggleButton", xmToggleButtonWidgetClass, P::Child},
        {"XmToggleButtonGadget", xmToggleButtonGadgetClass, P::Child},
        {"XmDialogShell", xmDialogShellWidgetClass, P::Popup},
        {"XmMenuShell", xmMenuShellWidgetClass, P::Popup},
        {"XmMenuBar", xmRowColumnWidgetClass, P::Child},
        {"XmOptionMenu", xmRowColumnWidgetClass, P::Child},
        {"XmPopupMenu", xmRowColumnWidgetClass, P::InMenu},
        {"XmPulldownMenu", xmRowColumnWidgetClass, P::InMenu},
        {"XmRadioBox", xmRowColumnWidgetClass, P::Child},
        {"XmScrolledList", xmListWidgetClass, P::Scrolled},
        {"XmScrolledText", xmTextWidgetClass, P::Scrolled},
        {"XmBulletinBoardDialog", xmBulletinBoardWidgetClass, P::InDialog},
        {"XmCommandDialog", xmCommandWidgetClass, P::InDialog},
        {"XmErrorDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmFileSelectionDialog", xmFileSelectionBoxWidgetClass, P::InDialog},
        {"XmFormDialog", xmFormWidgetClass, P::InDialog},
        {"XmInformationDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmMessageDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmPromptDialog", xmSelectionBoxWidgetClass, P::InDialog},
        {"XmQuestionDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmSelectionDialog", xmSelectionBoxWidgetClass, P::InDialog},
        {"XmTemplateDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmWarningDialog", xmMessageBoxWidgetClass, P::InDialog},
        {"XmWorkingDialog", xmMessageBoxWidgetClass, P::InDialog},
    };
}

// Popup shells sit in core.popup_list, apart from a parent's ordinary children. A linear scan of
// its num_popups entries tells whether shell is one of them.
bool is_popup_of(Widget shell, Widget parent) {
    for (Cardinal i = 0; i < parent->core.num_popups; ++i)
        if (parent->core.popup_list[i] == shell) return true;
    return false;
}

TEST(MotifTypes, The58NamesAreMotifCreationFunctions) {
    using xmt::detail::kMotifWidgetTypeCount;
    using xmt::detail::kMotifWidgetTypes;
    ASSERT_EQ(kMotifWidgetTypeCount, 58u);

    std::set<std::string> registered;
    for (std::size_t i = 0; i < kMotifWidgetTypeCount; ++i) registered.insert(kMotifWidgetTypes[i].name);
    std::set<std::string> expected;
    for (const auto &e : expected_types()) expected.insert(e.name);
    // A set smaller than 58 means some name is registered twice.
    EXPECT_EQ(registered.size(), 58u) << "duplicate names";
    EXPECT_EQ(registered, expected);

    // Every name is "Xm" + the rest of a creation function "XmCreate..."
    // that the installed Motif headers declare: "Widget XmCreate...(".
    std::string headers;
    // Reads every ".h" file under /usr/include/Xm into one string. The test depends on the headers
    // being installed there and stops at once if the directory is missing.
    DIR *dir = opendir("/usr/include/Xm");
    ASSERT_NE(dir, nullptr);
    while (dirent *e = readdir(dir)) {
        std::string f = e->d_name;
        // size() > 2 rules out ".", ".." and a file named just ".h".
        if (f.size() > 2 && f.compare(f.size() - 2, 2, ".h") == 0) headers += read_file("/usr/include/Xm/" + f);
    }
    closedir(dir);
    // Accepts an occurrence only if "(" follows after optional white space, and "Widget" ends just
    // before it with at least one blank in between. "Widget XmCreateForm (" passes; "w =
    // XmCreateForm(" does not.
    auto declared = [&](const std::string &function) {
        // Searching again from at + 1 reaches every occurrence. XmCreateForm found inside
        // XmCreateFormDialog is rejected, because "D", not "(", follows it.
        for (std::size_t at = headers.find(function); at != std::string::npos; at = headers.find(function, at + 1)) {
            std::size_t end = at + function.size();
            while (end < headers.size() && std::isspace(static_cast<unsigned char>(headers[end]))) ++end;
            std::size_t begin = at;
            while (begin > 0 && std::isspace(static_cast<unsigned char>(headers[begin - 1]))) --begin;
            // begin >= 6 keeps the compare for "Widget" inside the string.
            if (end < headers.size() && headers[end] == '(' && begin < at && begin >= 6 &&
                headers.compare(begin - 6, 6, "Widget") == 0)
                return true;
        }
        return false;
    };
    for (const auto &name : registered) {
        ASSERT_EQ(name.compare(0, 2, "Xm"), 0) << name;
        // A name maps to its creation function by putting "XmCreate" in place of the leading "Xm".
        // For example, XmFormDialog becomes XmCreateFormDialog.
        EXPECT_TRUE(declared("XmCreate" + name.substr(2))) << "no XmCreate" << name.substr(2) << " in /usr/include/Xm";
    }
}

TEST(MotifTypes, EachTypeCreatesItsClassInItsPlace) {
    // Each type gets a board of its own: Motif's menus share a menu shell
    // that their parent already has.
    const std::vector<Expected> types = expected_types();
    std::vector<std::string> lines{"test.xmtChildren: XmForm top;", "*top.xmtChildren:"};
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string board = "b" + std::to_string(i);
        // lines[1] collects one board per type in the top form's value. Index 3 appends "
        // XmMenuBar b3;" and adds "*b3.xmtChildren: XmCascadeButton w;".
        lines[1] += std::string(" ") + types[i].parent + " " + board + ";";
        lines.push_back("*" + board + ".xmtChildren: " + types[i].name + " w;");
    }
    // Motif realizes a menu shell as it creates it, and Xt refuses to
    // realize a shell without a size.
    lines.push_back("*XmMenuShell.width: 10");
    lines.push_back("*XmMenuShell.height: 10");
    XtApp app({}, lines);
    XmtRegisterMotifWidgets();
    for (const auto &t : types) {
        // Before anything is built, each type must be registered with a constructor. Its popup
        // flag must be set for exactly the dialog, menu and popup places.
        const XmtWidgetType *reg = XmtLookupWidgetType(t.name);
        ASSERT_NE(reg, nullptr) << t.name;
        EXPECT_NE(reg->constructor, nullptr) << t.name;
        EXPECT_EQ(reg->popup != 0, t.place == Place::InDialog || t.place == Place::InMenu || t.place == Place::Popup)
            << t.name;
    }

    XmtCreateChildren(app.shell());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const Expected &t = types[i];
        Widget board = XtNameToWidget(app.shell(), ("top.b" + std::to_string(i)).c_str());
        ASSERT_NE(board, nullptr) << t.name;
        // "*w" searches below the board, because in the scrolled, dialog and menu places w is not
        // a direct child.
        Widget w = XtNameToWidget(board, "*w");
        ASSERT_NE(w, nullptr) << t.name;
        // On a mismatch, the message shows the class actually made.
        EXPECT_EQ(XtClass(w), t.wclass) << t.name << ": " << XtClass(w)->core_class.class_name;
        Widget p = XtParent(w);
        switch (t.place) {
        case Place::Child:
            EXPECT_EQ(p, board) << t.name;
            EXPECT_TRUE(XtIsManaged(w)) << t.name;
            break;
        // A scrolled window sits between the board and w, and both must be managed.
        case Place::Scrolled:
            EXPECT_EQ(XtClass(p), xmScrolledWindowWidgetClass) << t.name;
            EXPECT_EQ(XtParent(p), board) << t.name;
            EXPECT_TRUE(XtIsManaged(w) && XtIsManaged(p)) << t.name;
            break;
        // The intermediate shell is a popup of the board, while w inside it stays unmanaged.
        case Place::InDialog:
        case Place::InMenu:
            EXPECT_EQ(XtClass(p), t.place == Place::InDialog ? xmDialogShellWidgetClass : xmMenuShellWidgetClass)
                << t.name;
            EXPECT_TRUE(is_popup_of(p, board)) << t.name;
            EXPECT_FALSE(XtIsManaged(w)) << t.name;
            break;
        // Here w is the shell itself, attached as the board's popup.
        case Place::Popup: EXPECT_TRUE(is_popup_of(w, board)) << t.name; break;
        }
    }
    // Building all 58 types, menu shells included, must not raise a single warning.
    EXPECT_EQ(app.warnings(), std::vector<std::string>{});
}

}  // namespace
