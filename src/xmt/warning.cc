// Xmt's warning and error messages, routed through the X Toolkit's
// high-level message handlers so that applications and tests can catch
// them with XtAppSetWarningMsgHandler like any toolkit warning.
#include <Xmt/Xmt.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMessageSize = 2048;

void vformat(char (&buf)[kMessageSize], String name, String msg, va_list ap) {
    int n = std::snprintf(buf, sizeof buf, "%s: ", name ? name : "Xmt");
    if (n < 0 || n >= kMessageSize) n = 0;
    std::vsnprintf(buf + n, sizeof buf - n, msg, ap);
}

XtAppContext default_context(Widget w) {
    return w ? XtWidgetToApplicationContext(w) : nullptr;
}

void emit_warning(XtAppContext app, String name, String type, const char *text) {
    // The text goes in as the default message with no parameters, so a '%'
    // in it (from a resource string, say) is never taken as a directive.
    if (app)
        XtAppWarningMsg(app, name, type, "XmtWarning", text, nullptr, nullptr);
    else
        XtWarningMsg(name, type, "XmtWarning", text, nullptr, nullptr);
}

}  // namespace

extern "C" void XmtWarningMsg(String name, String type, String msg, ...) {
    char buf[kMessageSize];
    va_list ap;
    va_start(ap, msg);
    vformat(buf, name, msg, ap);
    va_end(ap);
    emit_warning(nullptr, name, type, buf);
}

extern "C" void XmtWidgetWarningMsg(Widget w, String name, String type, String msg, ...) {
    char buf[kMessageSize];
    va_list ap;
    va_start(ap, msg);
    vformat(buf, name, msg, ap);
    va_end(ap);
    emit_warning(default_context(w), name, type, buf);
}

extern "C" void XmtErrorMsg(String name, String type, String msg, ...) {
    char buf[kMessageSize];
    va_list ap;
    va_start(ap, msg);
    vformat(buf, name, msg, ap);
    va_end(ap);
    XtErrorMsg(name, type, "XmtError", buf, nullptr, nullptr);
    std::abort();  // XtErrorMsg does not return; keeps noreturn honest
}
