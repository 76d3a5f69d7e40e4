// Placeholder until the layout widget lands.
#include <Xmt/Layout.h>
#include <Xmt/WidgetType.h>
#include <X11/Shell.h>

// The class pointer is null and XmtCreateLayout returns null. Size conversion gives 0 pixels for
// any size and unit.
WidgetClass xmtLayoutWidgetClass = nullptr;
extern "C" Widget XmtCreateLayout(Widget, String, ArgList, Cardinal) { return nullptr; }
extern "C" int XmtLayoutConvertSizeToPixels(Widget, double, XmtLayoutUnitType) { return 0; }
extern "C" void XmtRegisterLayoutParser(void) {}
extern "C" void XmtRegisterXmtWidgets(void) {}
