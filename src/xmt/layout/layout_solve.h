// The geometry of an XmtLayout, worked out without X: a tree of boxes and
// leaves with their captions, frames and margins in, rectangles out.
//
// Every item is drawn from the outside in as
//   item margin | [frame, when Outside] | caption + caption margin |
//   [frame, when Inside or Through] | frame margin | the core
// where the core is the child itself (a leaf) or the area of the box's
// items (a box).  Frames take room only on the edges they have.
//
// A box lays its items out along its axis, `space` pixels apart.  Extra
// room along the axis goes to the items in proportion to their stretch and
// to the gaps in proportion to the box's item_stretch; missing room is taken
// from the items in proportion to their shrink, never below an item's
// minimum (then the box overflows).  Across the axis an item fills the box
// when it can stretch (or must shrink and can), else keeps its preferred
// size and is centred.
#ifndef XMT_LAYOUT_SOLVE_H
#define XMT_LAYOUT_SOLVE_H

#include "layout_enums.h"

#include <vector>

namespace xmt::layout {

enum class Axis : unsigned char { Horizontal, Vertical };

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect &o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct Extent {
    int width = 0, height = 0;
};

struct Decor {
    int margin_width = 0, margin_height = 0;

    bool caption = false;
    int caption_width = 0, caption_height = 0;  // the text's extent
    Edge caption_side = Edge::Left;
    Justify caption_justify = Justify::Centered;  // along the caption's side
    int caption_margin = 0;

    FrameType frame = FrameType::NoFrame;  // which edges the frame has
    FramePosition frame_at = FramePosition::Inside;
    int frame_margin = 0, frame_thickness = 0;

    bool framed() const { return frame != FrameType::NoFrame; }
    bool frame_on(FrameType edge) const { return frame == FrameType::Box || frame == edge; }
};

struct Item {
    bool box = false;
    // Boxes.
    Axis axis = Axis::Horizontal;
    bool equal = false;
    int space = 0;
    int item_stretch = 0;
    std::vector<int> items;  // indices into the item vector, in order
    // Leaves: the core's preferred and minimum size.
    int width = 0, height = 0;
    int min_width = 1, min_height = 1;

    int stretch = 1, shrink = 1;
    Decor decor;
};

struct Placement {
    bool placed = false;
    Rect outer;    // the item with its margins
    Rect frame;    // the frame's outline (width 0: no frame)
    Rect caption;  // where the caption text goes (width 0: none)
    Rect core;     // the child itself, or the box's items' area
};

// Preferred size of item `root` with everything around it.
Extent preferred_size(const std::vector<Item> &items, int root);

// Places `root` in `area` and everything below it.  Items not reachable
// from `root` (or reached twice) stay unplaced.
std::vector<Placement> solve(const std::vector<Item> &items, int root, Rect area);

// Splits `amount` among weights in proportion, exactly (the parts add up
// to `amount`); zero weights get nothing.  All-zero weights: all zero.
std::vector<int> distribute(int amount, const std::vector<int> &weights);

}  // namespace xmt::layout

#endif
