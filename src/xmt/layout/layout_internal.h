// What the XmtLayout widget, its gadgets and its parser share inside the
// library.
#ifndef XMT_LAYOUT_INTERNAL_H
#define XMT_LAYOUT_INTERNAL_H

#include "layout_tree.h"

#include <Xmt/LayoutP.h>

#include <vector>

namespace xmt::detail {

// Lays the layout `w` out again (after a gadget changed) and redraws it.
void layout_changed(Widget w);

// Makes the boxes, gadgets and held items of `items` inside the box `box`
// of the layout `w`, in order.
void layout_build(Widget w, Widget box, const std::vector<layout::Node> &items);

// One size of the layout string in pixels of `w`'s screen.
int layout_size_to_pixels(Widget w, const layout::Size &size);

bool is_layout(Widget w);
bool is_layout_box(Widget w);

}  // namespace xmt::detail

#endif
