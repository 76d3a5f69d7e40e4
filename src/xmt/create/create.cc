// Building widget trees from "xmtChildren" resources.
//
// XmtCreateChildren(parent) looks up the parent's "xmtChildren" the way Xt
// looks up the parent's own resources (by the parent's full name and class
// path), parses it (children_parse.h) and creates the declared children in
// declaration order, each managed as soon as it is created unless it was
// declared "unmanaged" or is of a popup type.  Only when all of them exist
// does it descend, child by child in declaration order, into each child's
// own "xmtChildren".  So a parent always exists, with its resources
// (a layout string, say) in force, before any of its children is created.
//
// Faults in the resources are warnings, never fatal: a declaration that
// does not parse, or whose type is not registered, creates nothing and the
// rest of the value still applies.
#include <Xmt/Create.h>
#include <Xmt/WidgetType.h>
#include <Xmt/Xmt.h>

#include "children_parse.h"

#include <string>
#include <string_view>
#include <vector>

namespace xmt::detail {
namespace {

// Resource trees nest a few levels deep.  A value that declares, at any
// depth, a child that matches its own resource line ("*box.xmtChildren:
// XmForm box;") would otherwise recurse until the stack runs out.
constexpr int kMaxDepth = 100;

constexpr const char *kChildrenName = "xmtChildren";
constexpr const char *kChildrenClass = "XmtChildren";
constexpr const char *kTypeName = "xmtType";
constexpr const char *kTypeClass = "XmtType";
constexpr const char *kCreationName = "xmtCreationCallback";
constexpr const char *kCreationClass = "XmtCreationCallback";
// The class of a child in the lookup of its "xmtType": the child does not
// exist yet, so only its name can match a specific component.
constexpr const char *kChildClass = "XmtChild";

std::string widget_path(Widget w) {
    std::string path = XtName(w);
    for (Widget p = XtParent(w); p; p = XtParent(p)) path = std::string(XtName(p)) + "." + path;
    return path;
}

XtResource string_resource(const char *name, const char *cls) {
    return XtResource{name, cls, XtRString, sizeof(String), 0, XtRString, nullptr};
}

// The parent's "xmtChildren", or "" when it has none.
std::string children_of(Widget parent) {
    String value = nullptr;
    XtResource r = string_resource(kChildrenName, kChildrenClass);
    XtGetApplicationResources(parent, &value, &r, 1, nullptr, 0);
    return value ? value : "";
}

// The "xmtType" of the (not yet created) child `name` of `parent`.
std::string type_of(Widget parent, const char *name) {
    String value = nullptr;
    XtResource r = string_resource(kTypeName, kTypeClass);
    XtGetSubresources(parent, &value, name, kChildClass, &r, 1, nullptr, 0);
    // Xrm keeps blanks at the end of a value.
    std::string_view v = value ? value : "";
    const char *blanks = " \t\n";
    std::size_t first = v.find_first_not_of(blanks);
    if (first == std::string_view::npos) return "";
    return std::string(v.substr(first, v.find_last_not_of(blanks) - first + 1));
}

// Calls the procedures that the new widget's "xmtCreationCallback" names,
// with no call data.  The value is converted like any callback resource;
// the list is called here, in order (XtCallCallbackList takes only the
// toolkit's internal form of widgets' own lists).
void run_creation_callbacks(Widget w) {
    XtCallbackList list = nullptr;
    XtResource r{kCreationName, kCreationClass, XtRCallback, sizeof(XtCallbackList), 0, XtRCallback, nullptr};
    XtGetApplicationResources(w, &list, &r, 1, nullptr, 0);
    for (XtCallbackList c = list; c && c->callback; ++c) c->callback(w, c->closure, nullptr);
}

// Creates one child of `type`; NULL when the constructor gives none.
Widget create_widget(Widget parent, const XmtWidgetType &type, const char *name, bool managed) {
    Widget w;
    if (type.constructor)
        w = type.constructor(parent, name, nullptr, 0);
    else if (type.popup)
        w = XtCreatePopupShell(name, type.wclass, parent, nullptr, 0);
    else
        w = XtCreateWidget(name, type.wclass, parent, nullptr, 0);
    if (w && managed && !type.popup) XtManageChild(w);
    if (w) run_creation_callbacks(w);
    return w;
}

// Creates the children of `parent`, which are `level` levels below the
// widget that the caller started from, then theirs.
void create_children(Widget parent, int level) {
    const std::string text = children_of(parent);
    if (text.empty()) return;
    if (level > kMaxDepth) {
        XmtWidgetWarningMsg(parent, "XmtCreateChildren", "tooDeep",
                            "widget tree deeper than %d levels at \"%s\": its xmtChildren are not created", kMaxDepth,
                            widget_path(parent).c_str());
        return;
    }

    std::vector<Widget> created;
    for (const auto &d : xmt::children::parse_children(text)) {
        if (!d.ok()) {
            XmtWidgetWarningMsg(parent, "XmtCreateChildren", "syntaxError",
                                "syntax error in xmtChildren of \"%s\" at offset %zu (%s): \"%s\"",
                                widget_path(parent).c_str(), d.error_at, d.error.c_str(),
                                text.substr(d.begin, d.end - d.begin).c_str());
            continue;
        }
        const std::string type_name(d.type);
        const XmtWidgetType *type = XmtLookupWidgetType(type_name.c_str());
        if (!type) {
            XmtWidgetWarningMsg(parent, "XmtCreateChildren", "unknownType",
                                "unknown widget type \"%s\" in xmtChildren of \"%s\": \"%s\" not created",
                                type_name.c_str(), widget_path(parent).c_str(),
                                text.substr(d.begin, d.end - d.begin).c_str());
            continue;
        }
        for (std::string_view n : d.names) {
            const std::string name(n);
            if (Widget w = create_widget(parent, *type, name.c_str(), d.managed)) created.push_back(w);
        }
    }
    for (Widget w : created) create_children(w, level + 1);
}

}  // namespace
}  // namespace xmt::detail

using namespace xmt::detail;

extern "C" void XmtCreateChildren(Widget parent) {
    if (!parent) return;
    try {
        create_children(parent, 1);
    } catch (...) {
        // Out of memory is the one thing that throws here.
        XmtWidgetWarningMsg(parent, "XmtCreateChildren", "noMemory", "out of memory");
    }
}

extern "C" Widget XmtCreateChild(Widget parent, String name) {
    if (!parent || !name) return nullptr;
    try {
        const std::string type_name = type_of(parent, name);
        if (type_name.empty()) {
            XmtWidgetWarningMsg(parent, "XmtCreateChild", "noType", "no xmtType for child \"%s\" of \"%s\"", name,
                                widget_path(parent).c_str());
            return nullptr;
        }
        const XmtWidgetType *type = XmtLookupWidgetType(type_name.c_str());
        if (!type) {
            XmtWidgetWarningMsg(parent, "XmtCreateChild", "unknownType",
                                "unknown widget type \"%s\" in xmtType of child \"%s\" of \"%s\"", type_name.c_str(),
                                name, widget_path(parent).c_str());
            return nullptr;
        }
        Widget w = create_widget(parent, *type, name, true);
        if (w) create_children(w, 2);
        return w;
    } catch (...) {
        XmtWidgetWarningMsg(parent, "XmtCreateChild", "noMemory", "out of memory");
        return nullptr;
    }
}
