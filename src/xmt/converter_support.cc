// The converters' warning, Motif's converter registrations and the
// conversion argument that hands a converter the object whose resource it
// converts.
#include "converter_support.h"

#include <X11/IntrinsicP.h>

#include <cstddef>
#include <string>

// Both are exported by libXm but declared in no installed header.
extern "C" void XmRegisterConverters(void);
extern "C" void _XmRegisterPixmapConverters(void);

namespace xmt::detail {

void conversion_warning(Display *dpy, std::string_view text, const char *type, std::string_view detail) {
    std::string msg = "Cannot convert string \"";
    msg.append(text).append("\" to type ").append(type);
    if (!detail.empty()) msg.append(" (").append(detail).append(")");
    XtAppWarningMsg(XtDisplayToApplicationContext(dpy), "conversionError", "string", "XtToolkitError", msg.c_str(),
                    nullptr, nullptr);
}

void ensure_motif_converters() {
    static bool done = false;
    if (done) return;
    done = true;
    XmRegisterConverters();
    _XmRegisterPixmapConverters();
}

// XtBaseOffset (not XtWidgetBaseOffset): for a gadget the gadget itself,
// not its nearest widget ancestor.
XtConvertArgRec self_arg = {XtBaseOffset, reinterpret_cast<XtPointer>(offsetof(ObjectRec, object.self)),
                            sizeof(Widget)};

Widget object_arg(const XrmValue *args, const Cardinal *num_args) {
    if (!args || !num_args || *num_args < 1 || args[0].size != sizeof(Widget)) return nullptr;
    return *reinterpret_cast<Widget *>(args[0].addr);
}

}  // namespace xmt::detail
