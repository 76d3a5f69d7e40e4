// Shared pieces of the String-to-type converters: the one way they fill
// their result, the one way they warn about a string that does not
// convert, and Motif's own registrations.  Every converter runs its body
// through xt_guard (xt_guard.h).
#ifndef XMT_CONVERTER_SUPPORT_H
#define XMT_CONVERTER_SUPPORT_H

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <string_view>

namespace xmt::detail {

// Stores `value` by the rules of a new-style converter: with no storage
// given, `to` is pointed at `storage` (static, per converter and type);
// storage that is too small gets the size needed and the conversion fails;
// otherwise the value is copied.  The size is set in every case.
template <typename T>
Boolean store_result(XrmValue *to, T &storage, const T &value) {
    if (!to->addr) {
        storage = value;
        to->addr = reinterpret_cast<XPointer>(&storage);
    } else if (to->size < sizeof(T)) {
        to->size = sizeof(T);
        return False;
    } else {
        *reinterpret_cast<T *>(to->addr) = value;
    }
    to->size = sizeof(T);
    return True;
}

// Warns that `text` does not convert to `type`, the way
// XtDisplayStringConversionWarning does (name "conversionError", type
// "string", class "XtToolkitError", "Cannot convert string "text" to type
// type"), followed by " (detail)" when a detail is given.  The text is
// formatted here: libXt substitutes no message parameters in a process that
// runs as root.
void conversion_warning(Display *dpy, std::string_view text, const char *type, std::string_view detail = {});

// Has Motif register its resource converters, its pixmap and bitmap
// converters among them, once per process, so that a registration made
// afterwards takes their place and is not replaced later.
void ensure_motif_converters();

// The object whose resource is converted, as passed by `self_arg`.
extern XtConvertArgRec self_arg;
Widget object_arg(const XrmValue *args, const Cardinal *num_args);

// The compound string of `s` by XmtCreateXmString's rules; `bad_escape`
// tells whether some "@" sequence was not understood (and kept as text).
XmString create_xmstring(std::string_view s, bool &bad_escape);

}  // namespace xmt::detail

#endif
