// Setting the labels' resources from strings, through Xmt.
#include "monitor.h"

#include <Xm/Xm.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

namespace {

// The widget is looked up anew at every call; a path that names nothing
// is skipped without a message.
void set_label_resource(const char *path, const char *resource, const char *value) {
    Widget w = XmtNameToWidget(toplevel, path);
    if (!w) return;
    XmtSetValue(w, resource, value);
}

}  // namespace

void set_label_text(const char *path, const char *value) {
    set_label_resource(path, XmNlabelString, value);
}

void set_label_background(const char *path, const char *value) {
    set_label_resource(path, XmNbackground, value);
}
