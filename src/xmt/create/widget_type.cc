// The widget-type registry: type names as "xmtChildren" and "xmtType"
// resources use them, each bound to a widget class or a constructor.
//
// One record per name lives from its first registration to the end of the
// process, so a pointer from XmtLookupWidgetType stays valid; registering
// the name again overwrites that record (see WidgetType.h).
#include <Xmt/WidgetType.h>

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace xmt::detail {
namespace {

struct TypeRecord {
    std::string name;
    XmtWidgetType type;
};

std::map<std::string, std::unique_ptr<TypeRecord>, std::less<>> &registry() {
    static std::map<std::string, std::unique_ptr<TypeRecord>, std::less<>> types;
    return types;
}

void register_type(String name, WidgetClass wclass, XmtWidgetConstructor constructor, bool popup) {
    if (!name || (!wclass && !constructor)) return;
    auto &types = registry();
    auto it = types.find(std::string_view(name));
    if (it == types.end()) {
        auto record = std::make_unique<TypeRecord>();
        record->name = name;
        it = types.emplace(record->name, std::move(record)).first;
    }
    TypeRecord &r = *it->second;
    r.type.name = r.name.c_str();
    r.type.wclass = constructor ? nullptr : wclass;
    r.type.constructor = constructor;
    r.type.popup = popup ? True : False;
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
    auto it = types.find(std::string_view(name));
    return it == types.end() ? nullptr : &it->second->type;
}
