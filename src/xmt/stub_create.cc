// Placeholder until widget creation from resources lands.
#include <Xmt/Create.h>
#include <Xmt/WidgetType.h>

// Creates nothing. XmtCreateChild returns null for every parent and name.
extern "C" void XmtCreateChildren(Widget) {}
extern "C" Widget XmtCreateChild(Widget, String) { return nullptr; }
// The registration calls keep nothing, so XmtLookupWidgetType returns null for every name and
// XmtRegisterMotifWidgets adds no types.
extern "C" void XmtRegisterWidgetClass(String, WidgetClass) {}
extern "C" void XmtRegisterWidgetConstructor(String, XmtWidgetConstructor) {}
extern "C" void XmtRegisterPopupClass(String, WidgetClass) {}
extern "C" void XmtRegisterPopupConstructor(String, XmtWidgetConstructor) {}
extern "C" void XmtVaRegisterWidgetClasses(String, WidgetClass, ...) {}
extern "C" void XmtVaRegisterWidgetConstructors(String, XmtWidgetConstructor, ...) {}
extern "C" XmtWidgetType *XmtLookupWidgetType(String) { return nullptr; }
extern "C" void XmtRegisterMotifWidgets(void) {}
