// XmtSetValue / XmtSetTypedValue: setting one resource from a string.
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

#include <X11/StringDefs.h>

#include <cstring>

extern "C" void XmtSetValue(Widget w, String resource, String value) {
    // Xt converts from "String" to the resource's own type with the
    // converter registered for that pair, and warns itself when the
    // resource is unknown or the conversion fails.  The size covers the NUL.
    XtVaSetValues(w, XtVaTypedArg, resource, XtRString, value, static_cast<int>(std::strlen(value) + 1), nullptr);
}

namespace {

// The converted value as an XtArgVal, the way Xt passes resource values of
// each size in an argument list: small values by value, larger ones by
// address.
XtArgVal to_arg_value(const XrmValue &v) {
    if (v.size == sizeof(char)) return static_cast<XtArgVal>(*reinterpret_cast<char *>(v.addr));
    if (v.size == sizeof(short)) return static_cast<XtArgVal>(*reinterpret_cast<short *>(v.addr));
    if (v.size == sizeof(int)) return static_cast<XtArgVal>(*reinterpret_cast<int *>(v.addr));
    if (v.size == sizeof(long)) return static_cast<XtArgVal>(*reinterpret_cast<long *>(v.addr));
    return reinterpret_cast<XtArgVal>(v.addr);
}

}  // namespace

extern "C" void XmtSetTypedValue(Widget w, String resource, String type, String value) {
    // For resources whose type cannot be looked up in the widget's own
    // resource list: the conversion is made here, to the type given.
    XrmValue from{static_cast<unsigned>(std::strlen(value) + 1), const_cast<XPointer>(value)};
    XrmValue to{0, nullptr};
    if (!XtConvertAndStore(w, XtRString, &from, type, &to)) return;  // Xt has warned
    Arg arg;
    XtSetArg(arg, resource, to_arg_value(to));
    XtSetValues(w, &arg, 1);
}
