// The guard of every function that Xt calls (class methods, converters and
// their destructors, callbacks, input callbacks, procedures): such functions
// are noexcept and run their body through xt_guard(), so that an exception
// (a std::bad_alloc from a container, say) never unwinds through Xt's C
// frames.  It becomes an Xt warning instead, "xmtException" of type `where`,
// and the function returns `fallback`.
//
//     Boolean convert(...) noexcept {
//         return xmt::xt_guard("XmtConvertStringToFoo", False, [&] { ... });
//     }
//
// Header-only, with no Xmt dependency beyond libXt.
#ifndef XMT_XT_GUARD_H
#define XMT_XT_GUARD_H

#include <X11/Intrinsic.h>

#include <cstdio>
#include <exception>
#include <type_traits>

namespace xmt {

// Warns that an exception escaped from `where`; what() when there is one.
// Formatted here, into a buffer of its own (nothing to allocate): libXt
// substitutes no message parameters in a process that runs as root.
inline void warn_escaped(const char *where, const char *what) noexcept {
    char msg[512];
    std::snprintf(msg, sizeof msg, "%s: exception not caught: %s", where, what ? what : "unknown exception");
    XtWarningMsg("xmtException", where, "XmtWarning", msg, nullptr, nullptr);
}

template <typename R, typename F>
R xt_guard(const char *where, R fallback, F &&body) noexcept {
    try {
        return body();
    } catch (const std::exception &e) {
        warn_escaped(where, e.what());
    } catch (...) {
        warn_escaped(where, nullptr);
    }
    return fallback;
}

template <typename F>
void xt_guard(const char *where, F &&body) noexcept {
    static_assert(std::is_void_v<std::invoke_result_t<F>>, "give a fallback for a body that returns a value");
    try {
        body();
    } catch (const std::exception &e) {
        warn_escaped(where, e.what());
    } catch (...) {
        warn_escaped(where, nullptr);
    }
}

}  // namespace xmt

#endif
