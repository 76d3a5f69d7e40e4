// The in-process X Toolkit application: see xt_app.h.
#include <gtest/gtest.h>

#include "harness/xt_app.h"

#include "harness/server.h"
#include "harness/wait.h"

#include <X11/Shell.h>

#include <cstdio>

namespace harness {
namespace {

std::vector<std::string> &caught_warnings() {
    static std::vector<std::string> w;
    return w;
}

// The context whose error database the message handler reads.
XtAppContext warning_app = nullptr;

void catch_warning(String msg) {
    caught_warnings().push_back(msg ? msg : "");
}

// `format` with each "%s" replaced by the next of `params` and "%%" by "%",
// as the default handler's printf would do it for a string-only message.
std::string fill_in(const char *format, String *params, Cardinal count) {
    std::string out;
    Cardinal next = 0;
    for (const char *p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += next < count && params[next] ? params[next] : "(null)";
            ++next;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// libXt's default message handler leaves the parameters out when the
// process runs as root (and says so in a warning of its own); this one
// always fills them in, so that tests see the same text whoever runs them.
void catch_warning_msg(String name, String type, String klass, String defaultp, String *params, Cardinal *num_params) {
    char text[1000];
    XtAppGetErrorDatabaseText(warning_app, name, type, klass, defaultp, text, sizeof text, nullptr);
    catch_warning(fill_in(text, params, num_params ? *num_params : 0).c_str());
}

}  // namespace

XtApp::XtApp(const std::vector<std::string> &fallback, const std::vector<std::string> &lines, const char *app_class,
             const char *app_name) {
    XtToolkitInitialize();
    app_ = XtCreateApplicationContext();
    warning_app = app_;
    XtAppSetWarningHandler(app_, catch_warning);
    XtAppSetWarningMsgHandler(app_, catch_warning_msg);
    fallback_storage_ = fallback;
    for (const auto &l : fallback_storage_) fallback_.push_back(l.c_str());
    fallback_.push_back(nullptr);
    XtAppSetFallbackResources(app_, const_cast<String *>(fallback_.data()));
    int argc = 1;
    char name_buf[64];
    std::snprintf(name_buf, sizeof name_buf, "%s", app_name);
    char *argv[] = {name_buf, nullptr};
    display_ = XtOpenDisplay(app_, running_display().c_str(), app_name, app_class, nullptr, 0, &argc, argv);
    if (!display_) {
        ADD_FAILURE() << "XtOpenDisplay failed";
        return;
    }
    XrmDatabase db = XtDatabase(display_);
    for (const auto &l : lines) XrmPutLineResource(&db, l.c_str());
    shell_ = XtVaAppCreateShell(app_name, app_class, applicationShellWidgetClass, display_, nullptr);
}

XtApp::~XtApp() {
    // The display and context stay: Motif keeps per-display state that it
    // frees badly; each test is a process of its own anyway.
    caught_warnings().clear();
}

const std::vector<std::string> &XtApp::warnings() const {
    return caught_warnings();
}
void XtApp::clear_warnings() {
    caught_warnings().clear();
}

void XtApp::process_pending() {
    for (int round = 0; round < 3; ++round) {
        XSync(display_, False);
        while (XtAppPending(app_)) XtAppProcessEvent(app_, XtIMAll);
    }
}

void XtApp::realize_and_map() {
    XtRealizeWidget(shell_);
    wait_until([&] {
        process_pending();
        XWindowAttributes a;
        return XGetWindowAttributes(display_, XtWindow(shell_), &a) && a.map_state == IsViewable;
    });
    process_pending();
}

std::string widget_path(Widget w) {
    std::string p;
    for (; w; w = XtParent(w)) p = std::string(XtName(w)) + (p.empty() ? "" : "." + p);
    return p;
}

}  // namespace harness
