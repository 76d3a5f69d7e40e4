// What the files of the XmtLayout widget share inside the library.  The
// widget is split the way Motif splits RowColumn: layout_widget.cc (resources,
// class record, initialize/destroy/set_values, the public functions),
// layout_geometry.cc (the snapshot for the solver, layout, geometry
// requests), layout_draw.cc (GCs, captions, frames, expose) and
// layout_build.cc (gadgets and held items from the parsed string, the
// parser's installation); layout_gadgets.cc holds the gadget classes.
#ifndef XMT_LAYOUT_INTERNAL_H
#define XMT_LAYOUT_INTERNAL_H

#include "layout_tree.h"

#include <Xmt/LayoutP.h>

#include <string>
#include <vector>

namespace xmt::detail {

// Children no item of the string named come after every item, in the order
// they were created.
constexpr int kFreeChildOrder = 1 << 24;

// An item of the layout string waiting for its child.
struct HeldItem {
    std::string name;
    Widget box;
    int order;
    layout::Constraints constraints;
};

// The layout's C++ state, behind XmtLayoutPart::state.
struct LayoutState {
    std::vector<HeldItem> held;
    bool building = false;  // gadgets being made from the string
    int free_children = 0;  // children no item named, so far
};

inline XmtLayoutWidget lw_of(Widget w) {
    return reinterpret_cast<XmtLayoutWidget>(w);
}
inline XmtLayoutConstraintsPart *cons(Widget child) {
    return XmtLayoutConstraintsOf(child);
}
inline LayoutState *state_of(Widget w) {
    return static_cast<LayoutState *>(lw_of(w)->layout.state);
}

bool is_layout(Widget w);
bool is_layout_box(Widget w);
bool is_our_gadget(Widget w);  // a box, string, space or separator gadget

// ---- layout_widget.cc
// `size` in `unit` as pixels of `lw`'s screen (Layout.h's rules).
int size_to_pixels(XmtLayoutWidget lw, double size, layout::Unit unit);
// One size of the layout string in pixels of `w`'s screen.
int layout_size_to_pixels(Widget w, const layout::Size &size);
Dimension to_dimension(int px);

// ---- layout_geometry.cc
// Lays `w` out now (or once layout is enabled again), asking its parent
// for its preferred size first when `ask_parent`.
void layout_now(Widget w, bool ask_parent);
// Lays the layout `w` out again (after a gadget changed) and redraws it.
void layout_changed(Widget w);
void change_managed(Widget w) noexcept;
void resize(Widget w) noexcept;
XtGeometryResult query_geometry(Widget w, XtWidgetGeometry *request, XtWidgetGeometry *reply) noexcept;
XtGeometryResult geometry_manager(Widget child, XtWidgetGeometry *req, XtWidgetGeometry *reply) noexcept;

// ---- layout_draw.cc
void make_gcs(XmtLayoutWidget lw);
void free_gcs(XmtLayoutWidget lw);
void expose(Widget w, XEvent *event, Region region) noexcept;

// ---- layout_build.cc
// Hands `layout` to the installed parser (warns when there is none).
void apply_string(Widget w, String layout);
// Drops what the previous string made: its gadgets and held items; the
// children in its boxes go back to topbox.
void forget_string(Widget w);
// Makes the boxes, gadgets and held items of `items` inside the box `box`
// of the layout `w`, in order.
void layout_build(Widget w, Widget box, const std::vector<layout::Node> &items);
// Gives the new child `child` the place and constraints of the last held
// item of its name; false when no item holds one.
bool claim_held_item(Widget child);

}  // namespace xmt::detail

#endif
