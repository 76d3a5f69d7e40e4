// XmtRegisterMotifWidgets: every Motif widget type under its usual name,
// each created by its Motif creation function.
//
// The names are Motif's widget and gadget classes and its convenience
// constructors (dialogs, menus, scrolled text and list): the Motif 1.2 set
// plus the widgets that Motif 2 added to the core toolkit (ComboBox,
// Container, IconGadget, Notebook, SpinBox, SimpleSpinBox, CommandDialog).
// The "Simple" menu constructors, which need their items as arguments, and
// the extension widgets of Motif 2.3 (XmDataField, XmTabStack, ...) are not
// in the table.
#include "motif_widgets.h"

#include <Xm/ArrowB.h>
#include <Xm/ArrowBG.h>
#include <Xm/BulletinB.h>
#include <Xm/CascadeB.h>
#include <Xm/CascadeBG.h>
#include <Xm/ComboBox.h>
#include <Xm/Command.h>
#include <Xm/Container.h>
#include <Xm/DialogS.h>
#include <Xm/DrawingA.h>
#include <Xm/DrawnB.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/IconG.h>
#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/List.h>
#include <Xm/MainW.h>
#include <Xm/MenuShell.h>
#include <Xm/MessageB.h>
#include <Xm/Notebook.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/SSpinB.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/SelectioB.h>
#include <Xm/SeparatoG.h>
#include <Xm/Separator.h>
#include <Xm/SpinB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>

namespace xmt::detail {
namespace {

// Motif declares the name argument as char * in some constructors and as
// String in others; none of them writes to it.
template <auto Create>
Widget construct(Widget parent, String name, ArgList args, Cardinal num_args) {
    return Create(parent, const_cast<char *>(name), args, num_args);
}

}  // namespace

const MotifWidgetType kMotifWidgetTypes[] = {
    // name                       constructor                                  popup
    {"XmArrowButton", construct<XmCreateArrowButton>, false},
    {"XmArrowButtonGadget", construct<XmCreateArrowButtonGadget>, false},
    {"XmBulletinBoard", construct<XmCreateBulletinBoard>, false},
    {"XmCascadeButton", construct<XmCreateCascadeButton>, false},
    {"XmCascadeButtonGadget", construct<XmCreateCascadeButtonGadget>, false},
    {"XmComboBox", construct<XmCreateComboBox>, false},
    {"XmCommand", construct<XmCreateCommand>, false},
    {"XmContainer", construct<XmCreateContainer>, false},
    {"XmDrawingArea", construct<XmCreateDrawingArea>, false},
    {"XmDrawnButton", construct<XmCreateDrawnButton>, false},
    {"XmFileSelectionBox", construct<XmCreateFileSelectionBox>, false},
    {"XmForm", construct<XmCreateForm>, false},
    {"XmFrame", construct<XmCreateFrame>, false},
    {"XmIconGadget", construct<XmCreateIconGadget>, false},
    {"XmLabel", construct<XmCreateLabel>, false},
    {"XmLabelGadget", construct<XmCreateLabelGadget>, false},
    {"XmList", construct<XmCreateList>, false},
    {"XmMainWindow", construct<XmCreateMainWindow>, false},
    {"XmMessageBox", construct<XmCreateMessageBox>, false},
    {"XmNotebook", construct<XmCreateNotebook>, false},
    {"XmPanedWindow", construct<XmCreatePanedWindow>, false},
    {"XmPushButton", construct<XmCreatePushButton>, false},
    {"XmPushButtonGadget", construct<XmCreatePushButtonGadget>, false},
    {"XmRowColumn", construct<XmCreateRowColumn>, false},
    {"XmScale", construct<XmCreateScale>, false},
    {"XmScrollBar", construct<XmCreateScrollBar>, false},
    {"XmScrolledWindow", construct<XmCreateScrolledWindow>, false},
    {"XmSelectionBox", construct<XmCreateSelectionBox>, false},
    {"XmSeparator", construct<XmCreateSeparator>, false},
    {"XmSeparatorGadget", construct<XmCreateSeparatorGadget>, false},
    {"XmSimpleSpinBox", construct<XmCreateSimpleSpinBox>, false},
    {"XmSpinBox", construct<XmCreateSpinBox>, false},
    {"XmText", construct<XmCreateText>, false},
    {"XmTextField", construct<XmCreateTextField>, false},
    {"XmToggleButton", construct<XmCreateToggleButton>, false},
    {"XmToggleButtonGadget", construct<XmCreateToggleButtonGadget>, false},
    // Shells.
    {"XmDialogShell", construct<XmCreateDialogShell>, true},
    {"XmMenuShell", construct<XmCreateMenuShell>, true},
    // Menus and boxes built on XmRowColumn; the popup and pulldown panes
    // sit in a menu shell of their own.
    {"XmMenuBar", construct<XmCreateMenuBar>, false},
    {"XmOptionMenu", construct<XmCreateOptionMenu>, false},
    {"XmPopupMenu", construct<XmCreatePopupMenu>, true},
    {"XmPulldownMenu", construct<XmCreatePulldownMenu>, true},
    {"XmRadioBox", construct<XmCreateRadioBox>, false},
    // A text or list in a scrolled window of its own.
    {"XmScrolledList", construct<XmCreateScrolledList>, false},
    {"XmScrolledText", construct<XmCreateScrolledText>, false},
    // Dialogs: a box in a dialog shell of its own.
    {"XmBulletinBoardDialog", construct<XmCreateBulletinBoardDialog>, true},
    {"XmCommandDialog", construct<XmCreateCommandDialog>, true},
    {"XmErrorDialog", construct<XmCreateErrorDialog>, true},
    {"XmFileSelectionDialog", construct<XmCreateFileSelectionDialog>, true},
    {"XmFormDialog", construct<XmCreateFormDialog>, true},
    {"XmInformationDialog", construct<XmCreateInformationDialog>, true},
    {"XmMessageDialog", construct<XmCreateMessageDialog>, true},
    {"XmPromptDialog", construct<XmCreatePromptDialog>, true},
    {"XmQuestionDialog", construct<XmCreateQuestionDialog>, true},
    {"XmSelectionDialog", construct<XmCreateSelectionDialog>, true},
    {"XmTemplateDialog", construct<XmCreateTemplateDialog>, true},
    {"XmWarningDialog", construct<XmCreateWarningDialog>, true},
    {"XmWorkingDialog", construct<XmCreateWorkingDialog>, true},
};

const std::size_t kMotifWidgetTypeCount = sizeof kMotifWidgetTypes / sizeof kMotifWidgetTypes[0];
static_assert(sizeof kMotifWidgetTypes / sizeof kMotifWidgetTypes[0] == 58);

}  // namespace xmt::detail

extern "C" void XmtRegisterMotifWidgets(void) {
    for (const auto &t : xmt::detail::kMotifWidgetTypes) {
        if (t.popup)
            XmtRegisterPopupConstructor(t.name, t.constructor);
        else
            XmtRegisterWidgetConstructor(t.name, t.constructor);
    }
}
