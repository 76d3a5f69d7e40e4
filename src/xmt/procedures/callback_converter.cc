// The String-to-Callback converter and the calls it produces.
//
// Conversion only parses (callback_parse.h): each call of the string
// becomes one entry of the callback list, whose closure holds the
// procedure's name and its argument texts.  When the entry runs, the name
// is looked up in the procedure registry, the arguments are checked against
// the procedure's argument types and converted from their text with the
// calling widget's converters, and the procedure is called.  A procedure
// that is not registered, a wrong number of arguments or an argument that
// does not convert is reported and nothing is called.
//
// Procedures are called with each argument in one machine word: every
// argument type must be a pointer or an integer type of at most the size
// of a long (floating-point arguments are not supported).
#include "callback_parse.h"
#include "converter_support.h"
#include "xt_guard.h"

#include <Xmt/Converters.h>
#include <Xmt/Procedures.h>
#include <Xmt/Xmt.h>

#include <cstring>
#include <string>
#include <vector>

namespace xmt::detail {
namespace {

constexpr int kMaxArguments = 8;

struct BoundCall {
    std::string name;
    std::vector<std::string> args;
};

enum class ArgKind { Widget, Data, Unused, Converted };

ArgKind kind_of(String type) {
    if (std::strcmp(type, XmtRCallbackWidget) == 0) return ArgKind::Widget;
    if (std::strcmp(type, XmtRCallbackData) == 0) return ArgKind::Data;
    if (std::strcmp(type, XmtRCallbackUnused) == 0) return ArgKind::Unused;
    return ArgKind::Converted;
}

// The converted value as a word: pointers and longs as they are, smaller
// integers widened (signed for the signed Xt types).
bool to_word(String type, const XrmValue &value, XtArgVal *word) {
    const bool is_signed =
        std::strcmp(type, XtRInt) == 0 || std::strcmp(type, XtRShort) == 0 || std::strcmp(type, XtRPosition) == 0;
    switch (value.size) {
    case 1: {
        unsigned char v;
        std::memcpy(&v, value.addr, 1);
        *word = is_signed ? static_cast<signed char>(v) : v;
        return true;
    }
    case 2: {
        unsigned short v;
        std::memcpy(&v, value.addr, 2);
        *word = is_signed ? static_cast<short>(v) : v;
        return true;
    }
    case 4: {
        int v;
        std::memcpy(&v, value.addr, 4);
        *word = is_signed ? v : static_cast<XtArgVal>(static_cast<unsigned int>(v));
        return true;
    }
    case sizeof(XtArgVal): std::memcpy(word, value.addr, sizeof(XtArgVal)); return true;
    default: return false;
    }
}

bool convert_arg(Widget w, const BoundCall &call, String type, const std::string &text, XtArgVal *word) {
    if (std::strcmp(type, XtRString) == 0) {
        *word = reinterpret_cast<XtArgVal>(text.c_str());
        return true;
    }
    XrmValue from, to;
    from.addr = const_cast<XPointer>(text.c_str());
    from.size = static_cast<unsigned int>(text.size() + 1);
    to.addr = nullptr;
    to.size = 0;
    // The converter reports its own failures.
    if (!XtConvertAndStore(w, XtRString, &from, type, &to)) return false;
    if (!to_word(type, to, word)) {
        XmtWidgetWarningMsg(w, "XmtCallback", "badArgumentType",
                            "procedure \"%s\": arguments of type %s (%u bytes) cannot be passed", call.name.c_str(),
                            type, to.size);
        return false;
    }
    return true;
}

void call_procedure(XmtProcedure f, int n, const XtArgVal *a) {
    using W = XtArgVal;
    switch (n) {
    case 0: reinterpret_cast<void (*)()>(f)(); break;
    case 1: reinterpret_cast<void (*)(W)>(f)(a[0]); break;
    case 2: reinterpret_cast<void (*)(W, W)>(f)(a[0], a[1]); break;
    case 3: reinterpret_cast<void (*)(W, W, W)>(f)(a[0], a[1], a[2]); break;
    case 4: reinterpret_cast<void (*)(W, W, W, W)>(f)(a[0], a[1], a[2], a[3]); break;
    case 5: reinterpret_cast<void (*)(W, W, W, W, W)>(f)(a[0], a[1], a[2], a[3], a[4]); break;
    case 6: reinterpret_cast<void (*)(W, W, W, W, W, W)>(f)(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case 7: reinterpret_cast<void (*)(W, W, W, W, W, W, W)>(f)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
    default:
        reinterpret_cast<void (*)(W, W, W, W, W, W, W, W)>(f)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    }
}

std::string plural(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " argument" : " arguments");
}

void run_call(Widget w, XtPointer closure, XtPointer call_data) {
    const auto &call = *static_cast<const BoundCall *>(closure);
    XmtProcedureInfo *info = XmtLookupProcedure(call.name.c_str());
    if (!info) {
        XmtWidgetWarningMsg(w, "XmtCallback", "unknownProcedure",
                            "no procedure named \"%s\" is registered (callback of widget \"%s\")", call.name.c_str(),
                            XtName(w));
        return;
    }
    int num_types = 0;
    std::size_t written = 0;
    while (num_types < kMaxArguments && info->argument_types[num_types]) {
        if (kind_of(info->argument_types[num_types]) == ArgKind::Converted) ++written;
        ++num_types;
    }
    if (written != call.args.size()) {
        XmtWidgetWarningMsg(w, "XmtCallback", "wrongArgumentCount",
                            "procedure \"%s\" takes %s, %s given (callback of widget \"%s\")", call.name.c_str(),
                            written ? plural(written).c_str() : "no arguments", plural(call.args.size()).c_str(),
                            XtName(w));
        return;
    }
    XtArgVal words[kMaxArguments] = {};
    std::size_t next = 0;
    for (int i = 0; i < num_types; ++i) {
        String type = info->argument_types[i];
        switch (kind_of(type)) {
        case ArgKind::Widget: words[i] = reinterpret_cast<XtArgVal>(w); break;
        case ArgKind::Data: words[i] = reinterpret_cast<XtArgVal>(call_data); break;
        case ArgKind::Unused: words[i] = 0; break;
        case ArgKind::Converted:
            if (!convert_arg(w, call, type, call.args[next++], &words[i])) return;
            break;
        }
    }
    call_procedure(info->function, num_types, words);
}

void run_call_guarded(Widget w, XtPointer closure, XtPointer call_data) noexcept {
    xmt::xt_guard("XmtCallback", [&] { run_call(w, closure, call_data); });
}

// The list of the calls in `text`, its closures new: the converter's result.
XtCallbackList convert_callbacks(Display *dpy, const char *text) {
    CallbackParse parsed = parse_callbacks(text ? std::string_view(text) : std::string_view());
    if (!parsed.ok) {
        // After the warning the string stands for an empty list.  Failing
        // the conversion instead would crash: when a callback resource does
        // not convert, libXt (1.2) copies the source string's bytes into the
        // widget's callback list pointer.
        conversion_warning(dpy, text ? text : "", XtRCallback,
                           parsed.error + " at offset " + std::to_string(parsed.error_offset));
        parsed.calls.clear();
    }
    auto *list = new XtCallbackRec[parsed.calls.size() + 1];
    for (std::size_t i = 0; i < parsed.calls.size(); ++i) {
        list[i].callback = run_call_guarded;
        list[i].closure = new BoundCall{std::move(parsed.calls[i].name), std::move(parsed.calls[i].args)};
    }
    list[parsed.calls.size()] = XtCallbackRec{nullptr, nullptr};
    return list;
}

void free_callbacks(XtCallbackList list) {
    for (XtCallbackList c = list; c->callback; ++c) delete static_cast<BoundCall *>(c->closure);
    delete[] list;
}

}  // namespace
}  // namespace xmt::detail

// Cached for the whole process (XtCacheAll): the list only depends on the
// string, and its closures stay valid for as long as any widget holds them.
extern "C" Boolean XmtConvertStringToCallback(Display *dpy, XrmValue *, Cardinal *num_args, XrmValue *from,
                                              XrmValue *to, XtPointer *) noexcept {
    using namespace xmt::detail;
    return xmt::xt_guard("XmtConvertStringToCallback", Boolean(False), [&]() -> Boolean {
        if (*num_args != 0) {
            XtAppWarningMsg(XtDisplayToApplicationContext(dpy), "wrongParameters", "XmtConvertStringToCallback",
                            "XtToolkitError", "String to Callback conversion needs no extra arguments", nullptr,
                            nullptr);
            return False;
        }
        XtCallbackList list = convert_callbacks(dpy, static_cast<const char *>(static_cast<void *>(from->addr)));
        static XtCallbackList result;
        if (store_result(to, result, list)) return True;
        free_callbacks(list);
        return False;
    });
}

extern "C" void XmtRegisterCallbackConverter(void) {
    XtSetTypeConverter(XtRString, XtRCallback, XmtConvertStringToCallback, nullptr, 0, XtCacheAll, nullptr);
}
