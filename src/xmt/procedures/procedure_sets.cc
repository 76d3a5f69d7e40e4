// The procedure sets of XmtRegisterXtProcedures and XmtRegisterXmtProcedures
// (listed, with their argument types, in Procedures.h).
#include "converter_support.h"
#include "xt_guard.h"

#include <Xmt/Create.h>
#include <Xmt/Procedures.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

#include <Xm/Xm.h>

#include <cstring>
#include <string>
#include <strings.h>

namespace xmt::detail {
namespace {

using xmt::xt_guard;

// Resource type name for the converter registered below. XtPopup's second argument uses it, and
// run_call converts it like any other type that is not a callback widget, data or unused type.
constexpr const char *kRGrabKind = "GrabKind";

// Casts any function to XmtProcedure for the tables. The converter's call_procedure casts it back
// to a function taking one XtArgVal per argument type, so every listed function must take
// word-sized pointer or integer arguments.
template <typename F>
XmtProcedure proc(F *f) {
    return reinterpret_cast<XmtProcedure>(f);
}

// String to XtGrabKind, for XtPopup: "XtGrabNone", "XtGrabNonexclusive",
// "XtGrabExclusive", with or without the "XtGrab" prefix, in any case.
Boolean convert_string_to_grab_kind(Display *dpy, XrmValue *, Cardinal *, XrmValue *from, XrmValue *to,
                                    XtPointer *) noexcept {
    // Matched without regard to case, after the optional "XtGrab" prefix has been dropped. For
    // example, "xtgrabExclusive" gives "Exclusive", which matches exclusive.
    static constexpr struct {
        const char *name;
        XtGrabKind kind;
    } kinds[] = {{"none", XtGrabNone}, {"nonexclusive", XtGrabNonexclusive}, {"exclusive", XtGrabExclusive}};
    return xt_guard("convertStringToGrabKind", Boolean(False), [&]() -> Boolean {
        const char *const text = static_cast<const char *>(static_cast<void *>(from->addr));
        const char *s = text;
        if (s && strncasecmp(s, "XtGrab", 6) == 0) s += 6;
        for (const auto &k : kinds) {
            if (!s || strcasecmp(s, k.name) != 0) continue;
            // Static, so a pointer to the stored value stays valid after the converter returns.
            static XtGrabKind value;
            return store_result(to, value, k.kind);
        }
        // No match, including a bare "XtGrab" or a null string, is warned about with the whole
        // text as written.
        conversion_warning(dpy, text ? text : "", kRGrabKind);
        return False;
    });
}

// XmtAddDeleteCallback as resource files call it: the procedure and its
// client data come as a callback list ("quitting()", say), each of whose
// entries is bound to the shell's delete-window message.
void add_delete_callbacks(Widget shell, int response, XtCallbackList callbacks) noexcept {
    xt_guard("XmtAddDeleteCallback", [&] {
        // The delete response and the WM protocol callbacks belong to VendorShell, so any other
        // widget is refused.
        if (!shell || !XtIsVendorShell(shell)) {
            XmtWidgetWarningMsg(shell, "XmtAddDeleteCallback", "notShell", "widget \"%s\" is not a shell",
                                shell ? XtName(shell) : "(null)");
            return;
        }
        // An empty list, from a quoted empty string for instance, still sets the delete response
        // but adds no protocol callback.
        if (!callbacks || !callbacks->callback) {
            XtVaSetValues(shell, XmNdeleteResponse, response, nullptr);
            return;
        }
        // Each entry is added with its own closure. The converter's entries look their procedure
        // up by name when the delete message arrives. The response is set again for each entry, to
        // the same value.
        for (XtCallbackList c = callbacks; c->callback; ++c)
            XmtAddDeleteCallback(shell, response, c->callback, c->closure);
    });
}

// Drops XmtCreateChild's Widget result, so that the function matches the void return that
// call_procedure casts to.
void create_child(Widget parent, String name) noexcept {
    (void)XmtCreateChild(parent, name);
}

}  // namespace
}  // namespace xmt::detail

// The tables are made on the first registration, not before main: the
// procedures' addresses are cast, which is no constant expression.
extern "C" void XmtRegisterXtProcedures(void) {
    using namespace xmt::detail;
    // Static because XmtRegisterProcedures keeps pointers to these records. Only XtRWidget-like
    // types are written in a resource: "XtCallbackNone(popup)" gives one written argument, and
    // run_call fills in the callback widget and the call data around it.
    static XmtProcedureInfo xt_procedures[] = {
        {"XtAddCallbacks", proc(XtAddCallbacks), {XtRWidget, XtRString, XtRCallback}},
        {"XtAugmentTranslations", proc(XtAugmentTranslations), {XtRWidget, XtRTranslationTable}},
        {"XtCallbackExclusive", proc(XtCallbackExclusive), {XmtRCallbackWidget, XtRWidget, XmtRCallbackData}},
        {"XtCallbackNone", proc(XtCallbackNone), {XmtRCallbackWidget, XtRWidget, XmtRCallbackData}},
        {"XtCallbackNonexclusive", proc(XtCallbackNonexclusive), {XmtRCallbackWidget, XtRWidget, XmtRCallbackData}},
        {"XtDestroyWidget", proc(XtDestroyWidget), {XtRWidget}},
        {"XtInstallAccelerators", proc(XtInstallAccelerators), {XtRWidget, XtRWidget}},
        {"XtInstallAllAccelerators", proc(XtInstallAllAccelerators), {XtRWidget, XtRWidget}},
        {"XtManageChild", proc(XtManageChild), {XtRWidget}},
        {"XtMapWidget", proc(XtMapWidget), {XtRWidget}},
        {"XtOverrideTranslations", proc(XtOverrideTranslations), {XtRWidget, XtRTranslationTable}},
        {"XtPopdown", proc(XtPopdown), {XtRWidget}},
        {"XtPopup", proc(XtPopup), {XtRWidget, kRGrabKind}},
        {"XtRealizeWidget", proc(XtRealizeWidget), {XtRWidget}},
        {"XtRemoveAllCallbacks", proc(XtRemoveAllCallbacks), {XtRWidget, XtRString}},
        {"XtSetKeyboardFocus", proc(XtSetKeyboardFocus), {XtRWidget, XtRWidget}},
        {"XtSetSensitive", proc(XtSetSensitive), {XtRWidget, XtRBoolean}},
        {"XtUnmanageChild", proc(XtUnmanageChild), {XtRWidget}},
        {"XtUnmapWidget", proc(XtUnmapWidget), {XtRWidget}},
    };
    // The table must hold exactly 19 rows, so adding or removing one means changing this count
    // too.
    static_assert(sizeof xt_procedures / sizeof xt_procedures[0] == 19);
    // XtPopup's grab kind converts only through this converter. It is cached for the process
    // because the result depends only on the string.
    XtSetTypeConverter(XtRString, kRGrabKind, convert_string_to_grab_kind, nullptr, 0, XtCacheAll, nullptr);
    XmtRegisterProcedures(xt_procedures, XtNumber(xt_procedures));
}

// The XtRCallback argument of XmtAddDeleteCallback converts only once a String-to-Callback
// converter is registered, as XmtRegisterCallbackConverter does.
extern "C" void XmtRegisterXmtProcedures(void) {
    using namespace xmt::detail;
    // XmtAddDeleteCallback is bound to add_delete_callbacks, which takes a converted callback list
    // in place of the procedure and client data.
    static XmtProcedureInfo xmt_procedures[] = {
        {"XmtAddDeleteCallback", proc(add_delete_callbacks), {XtRWidget, XmRDeleteResponse, XtRCallback}},
        {"XmtCreateChild", proc(create_child), {XtRWidget, XtRString}},
        {"XmtCreateChildren", proc(XmtCreateChildren), {XtRWidget}},
        {"XmtSetTypedValue", proc(XmtSetTypedValue), {XtRWidget, XtRString, XtRString, XtRString}},
        {"XmtSetValue", proc(XmtSetValue), {XtRWidget, XtRString, XtRString}},
    };
    XmtRegisterProcedures(xmt_procedures, XtNumber(xmt_procedures));
}
