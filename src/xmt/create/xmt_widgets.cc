// The Xmt widget types for "xmtChildren" resources: the layout widget, its
// gadgets and the X Toolkit's shells (as pop-up types).
#include <Xmt/LayoutG.h>
#include <Xmt/WidgetType.h>

#include <X11/Shell.h>

extern "C" void XmtRegisterXmtWidgets(void) {
    XmtRegisterWidgetConstructor("XmtLayout", XmtCreateLayout);
    XmtRegisterWidgetConstructor("XmtLayoutBox", XmtCreateLayoutBox);
    XmtRegisterWidgetConstructor("XmtLayoutRow", XmtCreateLayoutRow);
    XmtRegisterWidgetConstructor("XmtLayoutCol", XmtCreateLayoutCol);
    XmtRegisterWidgetConstructor("XmtLayoutString", XmtCreateLayoutString);
    XmtRegisterWidgetConstructor("XmtLayoutSpace", XmtCreateLayoutSpace);
    XmtRegisterWidgetConstructor("XmtLayoutSeparator", XmtCreateLayoutSeparator);

    XmtRegisterPopupClass("TopLevelShell", topLevelShellWidgetClass);
    XmtRegisterPopupClass("ApplicationShell", applicationShellWidgetClass);
    XmtRegisterPopupClass("TransientShell", transientShellWidgetClass);
    XmtRegisterPopupClass("OverrideShell", overrideShellWidgetClass);
}
