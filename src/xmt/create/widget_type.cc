// The widget-type registry: type names as "xmtChildren" and "xmtType"
// resources use them, each bound to a widget class or a constructor.
//
// Names are kept as quarks, as Xt keeps resource names: the registry maps
// a name's quark to its record, and the record's name is the quark's own
// permanent string.  One record per name lives from its first registration
// to the end of the process (the map's nodes do not move), so a pointer from
// XmtLookupWidgetType stays valid; registering the name again overwrites
// that record (see WidgetType.h).
#include <Xmt/WidgetType.h>

#include <X11/Xresource.h>

#include <cstdarg>
#include <unordered_map>

namespace xmt::detail {
namespace {

// Allocated on first use (nothing is built before main) and kept to the
// end of the process.
std::unordered_map<XrmQuark, XmtWidgetType> &registry() {
    static auto *types = new std::unordered_map<XrmQuark, XmtWidgetType>;
    return *types;
}

void register_type(String name, WidgetClass wclass, XmtWidgetConstructor constructor, bool popup) {
    if (!name || (!wclass && !constructor)) return;
    const XrmQuark q = XrmStringToQuark(name);
    XmtWidgetType &r = registry()[q];
    r.name = XrmQuarkToString(q);
    r.wclass = constructor ? nullptr : wclass;
    r.constructor = constructor;
    r.popup = popup ? True : False;
}

}  // namespace
}  // namespace xmt::detail

using xmt::detail::register_type;

extern "C" void XmtRegisterWidgetClass(String name, WidgetClass wclass) {
    register_type(name, wclass, nullptr, false);
}

extern "C" void XmtRegisterWidgetConstructor(String name, XmtWidgetConstructor constructor) {
    register_type(name, nullptr, constructor, false);
}

extern "C" void XmtRegisterPopupClass(String name, WidgetClass wclass) {
    register_type(name, wclass, nullptr, true);
}

extern "C" void XmtRegisterPopupConstructor(String name, XmtWidgetConstructor constructor) {
    register_type(name, nullptr, constructor, true);
}

extern "C" void XmtVaRegisterWidgetClasses(String name, WidgetClass wclass, ...) {
    va_list ap;
    va_start(ap, wclass);
    while (name) {
        register_type(name, wclass, nullptr, false);
        name = va_arg(ap, String);
        if (!name) break;
        wclass = va_arg(ap, WidgetClass);
    }
    va_end(ap);
}

extern "C" void XmtVaRegisterWidgetConstructors(String name, XmtWidgetConstructor constructor, ...) {
    va_list ap;
    va_start(ap, constructor);
    while (name) {
        register_type(name, nullptr, constructor, false);
        name = va_arg(ap, String);
        if (!name) break;
        constructor = va_arg(ap, XmtWidgetConstructor);
    }
    va_end(ap);
}

extern "C" XmtWidgetType *XmtLookupWidgetType(String name) {
    if (!name) return nullptr;
    auto &types = xmt::detail::registry();
    auto it = types.find(XrmStringToQuark(name));
    return it == types.end() ? nullptr : &it->second;
}
