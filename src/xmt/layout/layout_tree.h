// The parsed form of a layout string: a tree of boxes and items with their
// constraints.  Plain C++, no X: the parser (layout_parse.h) produces it and
// the XmtLayout widget turns it into gadgets and child constraints.
//
// Every field that the string does not set keeps its "unset" value here;
// the widget applies its constraint defaults to what is unset.
#ifndef XMT_LAYOUT_TREE_H
#define XMT_LAYOUT_TREE_H

#include <cstddef>
#include <string>
#include <vector>

// X.h defines None as a macro; keep it out of the way here so that this
// header may follow the X headers.  Code that includes X headers first can
// name the enumerator FrameType::NoFrame.
#pragma push_macro("None")
#undef None

namespace xmt::layout {

// Units of a size.  Pixels is a bare number only where the grammar allows it.
enum class Unit : unsigned char { Pixels, Points, Inches, Millimeters, Ems, Ens };

struct Size {
    bool set = false;
    double value = 0;
    Unit unit = Unit::Pixels;
};

// Which edges a frame has; Box is all four.
enum class FrameType : unsigned char { None, Box, Left, Right, Top, Bottom, NoFrame = None };
enum class FrameLine : unsigned char { Unset, Etched /* in */, EtchedOut, ShadowIn, ShadowOut, Single, Double };
enum class FramePosition : unsigned char { Unset, Inside, Through, Outside };
enum class CaptionPosition : unsigned char { Unset, Left, Right, Top, Bottom };
enum class Justification : unsigned char { Unset, Beginning /* flush left/top */, Centered, End };

// The constraints one item carries (widget children, gadgets and boxes alike).
struct Constraints {
    Size width, height;          // "N unit Wide", "N unit High": the item itself
    int stretch = -1;            // -1: unset; "N +" or "Stretch N"
    int shrink = -1;             // -1: unset; "N -" or "Shrink N"
    bool fixed = false;          // "Fixed": neither stretch nor shrink
    Size margin_width, margin_height;  // item margins

    bool has_caption = false;
    std::string caption;         // as written between the quotes (escapes undone)
    CaptionPosition caption_position = CaptionPosition::Unset;
    Justification caption_justification = Justification::Unset;
    Justification caption_alignment = Justification::Unset;
    Size caption_margin;

    FrameType frame_type = FrameType::None;
    FrameLine frame_line = FrameLine::Unset;
    FramePosition frame_position = FramePosition::Unset;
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
    std::string name;     // child name; box name when given; empty otherwise
    std::string text;     // the text of a String item
    Constraints constraints;
    bool equal = false;   // boxes: "Equal" makes the items the same size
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

#pragma pop_macro("None")

#endif
