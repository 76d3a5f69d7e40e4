// Placeholder until the converters, name lookup and set-value land.
#include <Xmt/Converters.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

// Each of these registration functions installs nothing, so they add no converter for widgets,
// XmStrings, pixmaps or bitmaps.
extern "C" void XmtRegisterWidgetConverter(void) {}
extern "C" void XmtRegisterXmStringConverter(void) {}
extern "C" void XmtRegisterPixmapConverter(void) {}
extern "C" void XmtRegisterBitmapConverter(void) {}
// Every conversion returns False without writing `to`, which Xt treats as a failed conversion.
extern "C" Boolean XmtConvertStringToWidget(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) { return False; }
extern "C" Boolean XmtConvertStringToXmString(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) { return False; }
extern "C" Boolean XmtConvertStringToPixmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) { return False; }
extern "C" Boolean XmtConvertStringToBitmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) { return False; }
// Returns null for every name. XmtCreateXmString likewise returns null for every string.
extern "C" Widget XmtNameToWidget(Widget, String) { return nullptr; }
extern "C" XmString XmtCreateXmString(String) { return nullptr; }
// Setting a value by name, typed or not, changes nothing.
extern "C" void XmtSetValue(Widget, String, String) {}
extern "C" void XmtSetTypedValue(Widget, String, String, String) {}
