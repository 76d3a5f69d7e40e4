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

// The names of each value, first the one a value prints as, then aliases.
// The String converters also accept a name with "XmtLayout" in front, and
// the frame names without their "Frame".
inline constexpr EnumName<Edge> kEdgeNames[] = {
    {"Top", Edge::Top}, {"Bottom", Edge::Bottom}, {"Left", Edge::Left}, {"Right", Edge::Right}};
inline constexpr EnumName<Justify> kJustifyNames[] = {
    {"FlushLeft", Justify::FlushLeft},   {"Centered", Justify::Centered},      {"FlushRight", Justify::FlushRight},
    {"FlushTop", Justify::FlushLeft},    {"FlushBottom", Justify::FlushRight}};
inline constexpr EnumName<FrameType> kFrameTypeNames[] = {
    {"FrameNone", FrameType::None}, {"FrameBox", FrameType::Box}, {"FrameLeft", FrameType::Left},
    {"FrameRight", FrameType::Right}, {"FrameTop", FrameType::Top}, {"FrameBottom", FrameType::Bottom}};
inline constexpr EnumName<FrameLine> kFrameLineNames[] = {
    {"FrameShadowIn", FrameLine::ShadowIn},     {"FrameShadowOut", FrameLine::ShadowOut},
    {"FrameEtchedIn", FrameLine::EtchedIn},     {"FrameEtchedOut", FrameLine::EtchedOut},
    {"FrameSingleLine", FrameLine::SingleLine}, {"FrameDoubleLine", FrameLine::DoubleLine}};
inline constexpr EnumName<FramePosition> kFramePositionNames[] = {{"FrameInside", FramePosition::Inside},
                                                                  {"FrameThrough", FramePosition::Through},
                                                                  {"FrameOutside", FramePosition::Outside}};

template <typename E>
struct EnumTable;
template <>
struct EnumTable<Edge> {
    static constexpr const auto &names = kEdgeNames;
};
template <>
struct EnumTable<Justify> {
    static constexpr const auto &names = kJustifyNames;
};
template <>
struct EnumTable<FrameType> {
    static constexpr const auto &names = kFrameTypeNames;
};
template <>
struct EnumTable<FrameLine> {
    static constexpr const auto &names = kFrameLineNames;
};
template <>
struct EnumTable<FramePosition> {
    static constexpr const auto &names = kFramePositionNames;
};

// The name `v` prints as ("" for a value outside the table).
template <typename E>
constexpr std::string_view name_of(E v) {
    for (const auto &n : EnumTable<E>::names)
        if (n.value == v) return n.name;
    return {};
}

}  // namespace xmt::layout

#pragma pop_macro("None")

#endif
