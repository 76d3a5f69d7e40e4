// The String-to-Widget converter: a resource that holds a widget (or its
// window) names it with an XmtNameToWidget path, looked up from the object
// whose resource is converted.
//
// Destination types: "Widget" (XtRWidget), Motif's "MenuWidget"
// (XmRMenuWidget, e.g. subMenuId) and "Window" (XtRWindow, e.g. a shell's
// windowGroup), the last giving the named widget's window, which exists
// only once that widget is realized.
#include <Xmt/Converters.h>
#include <Xmt/Xmt.h>

#include <X11/StringDefs.h>
#include <Xm/Xm.h>

#include <cstring>

#include "converter_support.h"
#include "xt_guard.h"

extern "C" Boolean XmtConvertStringToWidget(Display *dpy, XrmValue *args, Cardinal *num_args, XrmValue *from,
                                            XrmValue *to, XtPointer *) noexcept {
    using namespace xmt::detail;
    return xmt::xt_guard("XmtConvertStringToWidget", Boolean(False), [&]() -> Boolean {
        const char *name = from->addr ? reinterpret_cast<const char *>(from->addr) : "";
        Widget self = object_arg(args, num_args);
        if (!self) {
            XtAppWarningMsg(XtDisplayToApplicationContext(dpy), "wrongParameters", "XmtConvertStringToWidget",
                            "XtToolkitError", "String to Widget conversion needs the object as its argument", nullptr,
                            nullptr);
            return False;
        }

        Widget w = XmtNameToWidget(self, name);
        if (!w) {
            conversion_warning(dpy, name, XtRWidget);
            return False;
        }
        static Widget storage;
        return store_result(to, storage, w);
    });
}

namespace {

Boolean convert_string_to_window(Display *dpy, XrmValue *args, Cardinal *num_args, XrmValue *from, XrmValue *to,
                                 XtPointer *data) noexcept {
    return xmt::xt_guard("convertStringToWindow", Boolean(False), [&]() -> Boolean {
        Widget w = nullptr;
        XrmValue wv{sizeof w, reinterpret_cast<XPointer>(&w)};
        if (!XmtConvertStringToWidget(dpy, args, num_args, from, &wv, data)) return False;
        Window win = XtWindowOfObject(w);
        if (win == 0) {
            xmt::detail::conversion_warning(dpy, reinterpret_cast<const char *>(from->addr), XtRWindow);
            return False;
        }
        static Window storage;
        return xmt::detail::store_result(to, storage, win);
    });
}

}  // namespace

extern "C" void XmtRegisterWidgetConverter(void) {
    xmt::detail::ensure_motif_converters();
    // Not cached: the same name means another widget as the tree changes.
    XtSetTypeConverter(XtRString, XtRWidget, XmtConvertStringToWidget, &xmt::detail::self_arg, 1, XtCacheNone, nullptr);
    XtSetTypeConverter(XtRString, XmRMenuWidget, XmtConvertStringToWidget, &xmt::detail::self_arg, 1, XtCacheNone,
                       nullptr);
    XtSetTypeConverter(XtRString, XtRWindow, convert_string_to_window, &xmt::detail::self_arg, 1, XtCacheNone, nullptr);
}
