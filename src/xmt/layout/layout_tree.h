// The parsed form of a layout string: a tree of boxes and items with their
// constraints.  Plain C++, no X: the parser (layout_parse.h) produces it and
// the XmtLayout widget turns it into gadgets and child constraints
// (layout_build.cc).  The enumerated constraints are layout_enums.h's.
//
// Every field that the string does not set keeps its "unset" value here;
// the widget applies its constraint defaults to what is unset.
#ifndef XMT_LAYOUT_TREE_H
#define XMT_LAYOUT_TREE_H

#include "layout_enums.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace xmt::layout {

// Units of a size.  Pixels is a bare number only where the grammar allows it.
enum class Unit : unsigned char { Pixels, Points, Inches, Millimeters, Ems, Ens };

struct Size {
    bool set = false;
    double value = 0;
    Unit unit = Unit::Pixels;
};

// The constraints one item carries (widget children, gadgets and boxes alike).
struct Constraints {
    Size width, height;                // "N unit Wide", "N unit High": the item itself
    int stretch = -1;                  // -1: unset; "N +" or "Stretch N"
    int shrink = -1;                   // -1: unset; "N -" or "Shrink N"
    bool fixed = false;                // "Fixed": neither stretch nor shrink
    Size margin_width, margin_height;  // item margins

    bool has_caption = false;
    std::string caption;  // as written between the quotes (escapes undone)
    std::optional<Edge> caption_position;
    std::optional<Justify> caption_justification;
    std::optional<Justify> caption_alignment;  // of the caption's text
    Size caption_margin;

    FrameType frame_type = FrameType::NoFrame;
    std::optional<FrameLine> frame_line;
    std::optional<FramePosition> frame_position;
    Size frame_margin, frame_thickness;
};

enum class NodeKind : unsigned char {
    Row,        // horizontal XmtLayoutBox
    Col,        // vertical XmtLayoutBox
    Child,      // a widget of the layout, by name (may not exist yet)
    String,     // a quoted text item: an XmtLayoutString gadget
    Space,      // blank space: an XmtLayoutSpace gadget
    Separator,  // a line: an XmtLayoutSeparator gadget
};

struct Node {
    NodeKind kind = NodeKind::Child;
    std::string name;  // child name; box name when given; empty otherwise
    std::string text;  // the text of a String item
    Constraints constraints;
    bool equal = false;       // boxes: "Equal" makes the items the same size
    std::vector<Node> items;  // boxes: the items between the braces, in order
    std::size_t offset = 0;   // where the item starts in the string
};

// A parse either succeeds, or fails at one place; `root` then holds what
// parsed before the error (the items complete up to there).
struct ParseResult {
    bool ok = true;
    std::size_t error_offset = 0;  // byte offset into the string
    std::string message;           // what is wrong, e.g. "unknown keyword"
    std::string near;              // the offending text (up to 40 bytes)
    // The top-level items of the string, in order (each of them a box or an
    // item), placed by the widget into its own vertical box `topbox`.
    std::vector<Node> items;
};

}  // namespace xmt::layout

#endif
