// The enumerated constraints of an XmtLayout item (where its caption goes
// and how it is justified; the type, line and position of its frame), as
// one set for the parsed tree, the solver and the widget.  Plain C++, no X.
//
// Each enumerator has the number of its XmtLayout... namesake in
// Xmt/Layout.h (the widget checks this at compile time), so a constraint
// record's unsigned char converts to and from these by a cast.  The name
// tables below give the String converters their names and let code that
// prints a value use the same words.
#ifndef XMT_LAYOUT_ENUMS_H
#define XMT_LAYOUT_ENUMS_H

#include <cstddef>
#include <string_view>

// X.h defines None as a macro; keep it out of the way here so that this
// header may follow the X headers.  Code that includes X headers first can
// name the enumerator FrameType::NoFrame.
#pragma push_macro("None")
#undef None

namespace xmt::layout {

// The side of the item its caption is on.
enum class Edge : unsigned char { Top, Bottom, Left, Right };
// Along that side (and for the caption text's own alignment): flush left
// or top, centred, flush right or bottom.
enum class Justify : unsigned char { FlushLeft, Centered, FlushRight };
// Which edges a frame has; Box is all four.
enum class FrameType : unsigned char { None, Box, Left, Right, Top, Bottom, NoFrame = None };
enum class FrameLine : unsigned char { ShadowIn, ShadowOut, EtchedIn, EtchedOut, SingleLine, DoubleLine };
// Where a frame runs against the caption: inside it, through its middle,
// or around it.
enum class FramePosition : unsigned char { Inside, Through, Outside };

template <typename E>
struct EnumName {
    std::string_view name;
    E value;
};

// One enumeration's names: its representation type (the XmtR... name of
// Xt's resource lists and converters) and the names of its values, first
// the one a value prints as, then aliases.  The String converters also
// accept a name with "XmtLayout" in front, and the frame names without
// their "Frame".
template <typename E, std::size_t N>
struct EnumTable {
    const char *type;
    EnumName<E> names[N];
};

inline constexpr EnumTable<Edge, 4> kEdges = {
    "XmtLayoutEdge", {{"Top", Edge::Top}, {"Bottom", Edge::Bottom}, {"Left", Edge::Left}, {"Right", Edge::Right}}};
inline constexpr EnumTable<Justify, 5> kJustifications = {"XmtLayoutJustification",
                                                          {{"FlushLeft", Justify::FlushLeft},
                                                           {"Centered", Justify::Centered},
                                                           {"FlushRight", Justify::FlushRight},
                                                           {"FlushTop", Justify::FlushLeft},
                                                           {"FlushBottom", Justify::FlushRight}}};
inline constexpr EnumTable<FrameType, 6> kFrameTypes = {"XmtLayoutFrameType",
                                                        {{"FrameNone", FrameType::None},
                                                         {"FrameBox", FrameType::Box},
                                                         {"FrameLeft", FrameType::Left},
                                                         {"FrameRight", FrameType::Right},
                                                         {"FrameTop", FrameType::Top},
                                                         {"FrameBottom", FrameType::Bottom}}};
inline constexpr EnumTable<FrameLine, 6> kFrameLines = {"XmtLayoutFrameLineType",
                                                        {{"FrameShadowIn", FrameLine::ShadowIn},
                                                         {"FrameShadowOut", FrameLine::ShadowOut},
                                                         {"FrameEtchedIn", FrameLine::EtchedIn},
                                                         {"FrameEtchedOut", FrameLine::EtchedOut},
                                                         {"FrameSingleLine", FrameLine::SingleLine},
                                                         {"FrameDoubleLine", FrameLine::DoubleLine}}};
inline constexpr EnumTable<FramePosition, 3> kFramePositions = {"XmtLayoutFramePosition",
                                                                {{"FrameInside", FramePosition::Inside},
                                                                 {"FrameThrough", FramePosition::Through},
                                                                 {"FrameOutside", FramePosition::Outside}}};

// The table of an enumeration, by overload on a value of it.
constexpr const auto &table_of(Edge) {
    return kEdges;
}
constexpr const auto &table_of(Justify) {
    return kJustifications;
}
constexpr const auto &table_of(FrameType) {
    return kFrameTypes;
}
constexpr const auto &table_of(FrameLine) {
    return kFrameLines;
}
constexpr const auto &table_of(FramePosition) {
    return kFramePositions;
}

// The name `v` prints as ("" for a value outside the table).
template <typename E>
constexpr std::string_view name_of(E v) {
    for (const auto &n : table_of(v).names)
        if (n.value == v) return n.name;
    return {};
}

}  // namespace xmt::layout

#pragma pop_macro("None")

#endif
