// The registry of named procedures that callback resources call.
//
// Names are unique: registering a name again replaces the earlier record,
// as XtSetTypeConverter does for converters.  Since callback resources look
// their procedures up each time they run, a replacement also takes effect
// for callback lists converted before it.
//
// XmtRegisterProcedures keeps pointers to the records it is given, not
// copies: the records, and the strings they point to, must outlive every
// callback that may call them.  XmtRegisterCallbackProcedure and
// XmtVaRegisterCallbackProcedures allocate records (and copies of the name
// and type) that are never freed.
#include <Xmt/Procedures.h>
#include <Xmt/Xmt.h>

#include <X11/Xresource.h>

#include <cstdarg>
#include <unordered_map>

namespace xmt::detail {
namespace {

// Keyed by the quark of the procedure's name, as Xt keys resource names.
using Registry = std::unordered_map<XrmQuark, XmtProcedureInfo *>;

// Allocated once and kept to the end of the process, so that a callback
// that runs from an exit handler still finds it.
Registry &registry() {
    static Registry *r = new Registry;
    return *r;
}

void register_callback_procedure(String name, XtCallbackProc proc, String type) {
    auto *info = new XmtProcedureInfo{};
    info->name = XtNewString(name);
    info->function = reinterpret_cast<XmtProcedure>(proc);
    info->argument_types[0] = XmtRCallbackWidget;
    // A missing client-data type would end the argument list after the
    // widget; the procedure still takes three arguments, so pass a null.
    info->argument_types[1] = type ? XtNewString(type) : XmtRCallbackUnused;
    info->argument_types[2] = XmtRCallbackData;
    XmtRegisterProcedures(info, 1);
}

}  // namespace
}  // namespace xmt::detail

extern "C" void XmtRegisterProcedures(XmtProcedureInfo *procedures, Cardinal num_procedures) {
    for (Cardinal i = 0; i < num_procedures; ++i) {
        XmtProcedureInfo *info = &procedures[i];
        if (!info->name || !info->function) {
            XmtWarningMsg("XmtRegisterProcedures", "badProcedure", "procedure record %u has no %s; not registered", i,
                          info->name ? "function" : "name");
            continue;
        }
        xmt::detail::registry()[XrmStringToQuark(info->name)] = info;
    }
}

extern "C" XmtProcedureInfo *XmtLookupProcedure(String name) {
    if (!name) return nullptr;
    auto &r = xmt::detail::registry();
    auto it = r.find(XrmStringToQuark(name));
    return it == r.end() ? nullptr : it->second;
}

extern "C" void XmtRegisterCallbackProcedure(String name, XtCallbackProc proc, String type) {
    if (!name || !proc) {
        XmtWarningMsg("XmtRegisterCallbackProcedure", "badProcedure",
                      "a callback procedure needs a name and a function");
        return;
    }
    xmt::detail::register_callback_procedure(name, proc, type);
}

extern "C" void XmtVaRegisterCallbackProcedures(String name, XtCallbackProc proc, String type, ...) {
    va_list ap;
    va_start(ap, type);
    while (name) {
        XmtRegisterCallbackProcedure(name, proc, type);
        name = va_arg(ap, String);
        if (!name) break;
        proc = va_arg(ap, XtCallbackProc);
        type = va_arg(ap, String);
    }
    va_end(ap);
}
