/*
 * Walks a widget tree depth first through libXt's private instance records and writes one line per
 * widget. dump and dump_below call each other, and each widget's line comes before its children's
 * lines.
 */
#include "harness/widget_tree.h"

#include <X11/IntrinsicP.h>
#include <X11/CompositeP.h>

namespace harness {
namespace {

void dump_below(Widget w, std::vector<std::string> &out);

void dump(Widget w, bool popup, std::vector<std::string> &out) {
    const char *state = popup ? "popup" : XtIsManaged(w) ? "managed" : "unmanaged";
    out.push_back(widget_path(w) + " " + XtClass(w)->core_class.class_name + " " + state);
    dump_below(w, out);
}

void dump_below(Widget w, std::vector<std::string> &out) {
    if (XtIsComposite(w)) {
        // Only composites have a children list, which the private CompositeP header makes
        // readable.
        CompositeWidget c = reinterpret_cast<CompositeWidget>(w);
        for (Cardinal i = 0; i < c->composite.num_children; ++i) dump(c->composite.children[i], false, out);
    }
    // Gadgets and other non-widget objects have no pop-up list.
    if (XtIsWidget(w))
        for (Cardinal i = 0; i < w->core.num_popups; ++i) dump(w->core.popup_list[i], true, out);
}

}  // namespace

std::vector<std::string> dump_widget_tree(Widget root) {
    std::vector<std::string> out;
    dump_below(root, out);
    return out;
}

}  // namespace harness
