// An X Toolkit application inside the test process.
#ifndef KORVALENE_TEST_XT_APP_H
#define KORVALENE_TEST_XT_APP_H

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

namespace harness {

// An application context of the test's own on the harness display, with
// fallback resources and extra resource lines, whose warnings are caught.
class XtApp {
public:
    // `fallback` lines are given as fallback resources; `lines` are merged
    // into the display's database afterwards (they win).  The class has no
    // app-defaults file unless the test provides one through the
    // environment.
    explicit XtApp(const std::vector<std::string> &fallback = {}, const std::vector<std::string> &lines = {},
                   const char *app_class = "KorvaleneTest", const char *app_name = "test");
    ~XtApp();
    XtApp(const XtApp &) = delete;
    XtApp &operator=(const XtApp &) = delete;

    XtAppContext app() const { return app_; }
    Display *display() const { return display_; }
    Widget shell() const { return shell_; }
    // Warnings caught so far, each the text the default handler would print
    // after "Warning: " for a user without privileges: the parameters of a
    // message are filled in even when the test runs as root, where libXt's
    // own handler would leave them out.
    const std::vector<std::string> &warnings() const;
    void clear_warnings();
    // Dispatches events until none is pending (after an XSync).
    void process_pending();
    // Realizes the shell and waits until it is mapped.
    void realize_and_map();

private:
    XtAppContext app_ = nullptr;
    Display *display_ = nullptr;
    Widget shell_ = nullptr;
    std::vector<std::string> fallback_storage_;
    std::vector<String> fallback_;
};

// The names from the application shell down to `w`, joined by dots:
// "test.layout.channel0".
std::string widget_path(Widget w);

}  // namespace harness

#endif
