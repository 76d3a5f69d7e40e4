// The layout-string parser: which trees good strings give, and where and
// how bad strings fail.  No X server is needed.
#include "harness/harness.h"

#include "fallback_resources.h"
#include "layout/layout_parse.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace xmt::layout;

// Maps each unit to the suffix the expected trees use; the return after the switch covers a value
// outside the listed enumerators.
std::string unit_name(Unit u) {
    switch (u) {
    case Unit::Pixels: return "px";
    case Unit::Points: return "pt";
    case Unit::Inches: return "in";
    case Unit::Millimeters: return "mm";
    case Unit::Ems: return "em";
    case Unit::Ens: return "en";
    }
    return "?";
}

std::string size_text(const Size &s) {
    char buf[32];
    // %g drops trailing zeros and prints the zero of a leading-dot number, so ".5 en" dumps as
    // "0.5en" and 2.0 as "2em".
    std::snprintf(buf, sizeof buf, "%g", s.value);
    return buf + unit_name(s.unit);
}

// A value's name in the shared table, without "Frame"; "Unset" for none.
template <typename E>
std::string name(std::optional<E> v) {
    // An empty optional prints "Unset", which shows as the second half of a frame pair such as
    // "Box/Unset" when only the frame type is set.
    if (!v) return "Unset";
    std::string_view n = name_of(*v);
    // Only a leading "Frame" of five bytes is cut; any other name, or one with Frame later in it,
    // stays whole.
    if (n.substr(0, 5) == "Frame") n.remove_prefix(5);
    return std::string(n);
}

// The set constraints of a node, "[h=12pt w=20mm ...]", or "" if none.
std::string attrs(const Node &n) {
    const Constraints &c = n.constraints;
    std::string a;
    // Each added piece is joined to the earlier ones by a single blank, so no leading or trailing
    // blank appears.
    auto add = [&a](const std::string &s) { a += (a.empty() ? "" : " ") + s; };
    if (c.height.set) add("h=" + size_text(c.height));
    if (c.width.set) add("w=" + size_text(c.width));
    // A negative stretch or shrink counts as unset, while zero is printed, which is why "0+ 0- x"
    // dumps as "x[stretch=0 shrink=0]".
    if (c.stretch >= 0) add("stretch=" + std::to_string(c.stretch));
    if (c.shrink >= 0) add("shrink=" + std::to_string(c.shrink));
    if (c.fixed) add("fixed");
    if (n.equal) add("equal");
    if (c.margin_width.set) add("mw=" + size_text(c.margin_width));
    if (c.margin_height.set) add("mh=" + size_text(c.margin_height));
    // The frame shows when it has a type other than NoFrame or a line kind, written as type name,
    // slash, line name.
    if (c.frame_type != FrameType::NoFrame || c.frame_line)
        add("frame=" + name(std::optional(c.frame_type)) + "/" + name(c.frame_line));
    if (c.frame_position) add("fpos=" + name(c.frame_position));
    if (c.frame_margin.set) add("fmargin=" + size_text(c.frame_margin));
    if (c.frame_thickness.set) add("fthick=" + size_text(c.frame_thickness));
    // has_caption decides, not the text, so an empty caption still prints as caption=''.
    if (c.has_caption) add("caption='" + c.caption + "'");
    if (c.caption_position) add("cpos=" + name(c.caption_position));
    if (c.caption_justification) add("cjust=" + name(c.caption_justification));
    if (c.caption_alignment) add("calign=" + name(c.caption_alignment));
    if (c.caption_margin.set) add("cmargin=" + size_text(c.caption_margin));
    // Brackets go only around a non-empty list, so an unconstrained child dumps as its bare name.
    return a.empty() ? a : "[" + a + "]";
}

// Declared ahead because the node dump and the list dump call each other for nested boxes.
std::string dump(const std::vector<Node> &items);

std::string dump(const Node &n) {
    switch (n.kind) {
    case NodeKind::Row:
    case NodeKind::Col:
        // A box prints its kind, a blank and its name if it has one, its constraints, then its
        // items in braces, e.g. "Col top{Row{}}" for "Col top { Row { } }".
        return std::string(n.kind == NodeKind::Row ? "Row" : "Col") + (n.name.empty() ? "" : " " + n.name) + attrs(n) +
               "{" + dump(n.items) + "}";
    // Leaves print their name or their quoted text, or the kind word for spaces and separators,
    // followed by their constraints; text is not escaped again.
    case NodeKind::Child: return n.name + attrs(n);
    case NodeKind::String: return "\"" + n.text + "\"" + attrs(n);
    case NodeKind::Space: return "Space" + attrs(n);
    case NodeKind::Separator: return "Separator" + attrs(n);
    }
    return "?";
}

std::string dump(const std::vector<Node> &items) {
    std::string s;
    // Items are joined by single blanks, so an empty list dumps as "".
    for (const Node &n : items) s += (s.empty() ? "" : " ") + dump(n);
    return s;
}

// The value of fallback resource line `index`: what follows the colon and
// the blanks and tabs after it, as the resource manager hands it over.
std::string_view fallback_value(int index) {
    std::string_view line = fallback_resources[index];
    // find(':') + 1 drops everything up to and including the first colon; the blanks and tabs
    // after it are then skipped, so "x:\t Row {" gives "Row {".
    line.remove_prefix(line.find(':') + 1);
    line.remove_prefix(line.find_first_not_of(" \t"));
    return line;
}

TEST(LayoutParse, ToolWindowGivesFourBoxesAndEightCaptionedLabels) {
    // The value is kept as a view so that node offsets can be checked against the same text the
    // parser saw.
    const std::string_view value = fallback_value(3);
    const ParseResult r = parse_layout(value);
    ASSERT_TRUE(r.ok) << describe_error(r);

    // Builds the expected dump of one item, e.g. item("channel0", 20, "Kanal 0: ") gives
    // "channel0[h=12pt w=20mm frame=Box/EtchedOut caption='Kanal 0: ']".
    auto item = [](const char *name, int width_mm, const char *caption) {
        return std::string(name) + "[h=12pt w=" + std::to_string(width_mm) + "mm frame=Box/EtchedOut caption='" +
               caption + "']";
    };
    const std::string row0 = item("channel0", 20, "Kanal 0: ") + " " + item("line_stat0", 25, "Status:") + " " +
                             item("call_number0", 50, "Nummer:") + " " + item("call_type0", 20, "Typ:");
    const std::string row1 = item("channel1", 20, "Kanal 1: ") + " " + item("line_stat1", 25, "Status:") + " " +
                             item("call_number1", 50, "Nummer:") + " " + item("call_type1", 20, "Typ:");
    EXPECT_EQ(dump(r.items), "Row{Col{Row{" + row0 + "} Row{" + row1 + "}}}");

    // Each item starts at its first token, the "12" of its height.
    ASSERT_EQ(r.items.size(), 1u);
    // The path goes down the tree: the outer Row, its Col, the first inner Row, then that row's
    // first item.
    const Node &first = r.items[0].items[0].items[0].items[0];
    // Offsets index the parsed string, so the first item's offset lands on its height size and the
    // outer box's offset lands on the word Row.
    EXPECT_EQ(value.substr(first.offset, 6), "12 pt ");
    EXPECT_EQ(value.substr(r.items[0].offset, 5), "Row {");
}

// A string that must parse: its text and the dump expected of its tree.
struct Good {
    const char *text;
    const char *tree;
};

TEST(LayoutParse, GoodStringsGiveTheirTrees) {
    const Good cases[] = {
        // Empty strings lay out nothing, and are no error.
        {"", ""},
        {" \t\t\n ", ""},
        // Boxes, names, empty boxes, white space of every kind between tokens.
        {"Row{a b}", "Row{a b}"},
        {"Col top { Row { } }", "Col top{Row{}}"},
        {"\tRow\t\t{\n\ta\r\n}\t", "Row{a}"},
        {"a Row { b } c", "a Row{b} c"},
        {"Equal Row buttons { ok cancel }", "Row buttons[equal]{ok cancel}"},
        {"Fixed Equal 3 + Col { x }", "Col[stretch=3 fixed equal]{x}"},
        // Sizes in every unit; units may touch the number; decimals.
        {"1 px Wide 2 pt High x", "x[h=2pt w=1px]"},
        {"1.5 in Wide 20mm High x", "x[h=20mm w=1.5in]"},
        {"2 em Wide .5 en High x", "x[h=0.5en w=2em]"},
        {"4 px Margin 3 px CaptionMargin 2 px FrameMargin 1 px FrameThickness x",
         "x[mw=4px mh=4px fmargin=2px fthick=1px cmargin=3px]"},
        // A later setting of the same constraint wins.
        {"1 mm Wide 2 mm Wide x", "x[w=2mm]"},
        {"Etched Shadowed Out x", "x[frame=Box/ShadowOut]"},
        // Stretch and shrink.
        {"3 + 2 - x", "x[stretch=3 shrink=2]"},
        {"0+ 0- x", "x[stretch=0 shrink=0]"},
        {"Fixed x", "x[fixed]"},
        // Frames: line kinds, In and Out, edges, positions.
        {"Etched x", "x[frame=Box/EtchedIn]"},
        {"Etched In x", "x[frame=Box/EtchedIn]"},
        {"Etched Out x", "x[frame=Box/EtchedOut]"},
        {"Shadowed x", "x[frame=Box/ShadowIn]"},
        {"Shadowed In x", "x[frame=Box/ShadowIn]"},
        {"Line x", "x[frame=Box/SingleLine]"},
        {"Double x", "x[frame=Box/DoubleLine]"},
        // An edge after the line kind draws that one edge only.
        {"Line Top x", "x[frame=Top/SingleLine]"},
        {"Etched Out Bottom x", "x[frame=Bottom/EtchedOut]"},
        {"Double Left x Shadowed Right y", "x[frame=Left/DoubleLine] y[frame=Right/ShadowIn]"},
        {"Etched Bottom x", "x[frame=Bottom/EtchedIn]"},
        {"Line Bottom Etched x", "x[frame=Box/EtchedIn]"},
        {"Outside Etched x Through Line y Inside Double z",
         "x[frame=Box/EtchedIn fpos=Outside] y[frame=Box/SingleLine fpos=Through] z[frame=Box/DoubleLine fpos=Inside]"},
        // Captions: position, justification, alignment; escapes undone.
        {"Caption \"A\" x", "x[caption='A']"},
        {"Caption Top Centered AlignEnd \"Name:\" x", "x[caption='Name:' cpos=Top cjust=Centered calign=FlushRight]"},
        {"Caption Right Beginning \"a\" x Caption Bottom End AlignBeginning \"b\" y",
         "x[caption='a' cpos=Right cjust=FlushLeft] y[caption='b' cpos=Bottom cjust=FlushRight calign=FlushLeft]"},
        {"Caption Left AlignCentered \"\" x", "x[caption='' cpos=Left calign=Centered]"},
        {"Caption \"say \\\"hi\\\" \\\\ \\n\" x", "x[caption='say \"hi\" \\ \\n']"},
        // Caption words are the caption's only between Caption and its text.
        {"Caption Left \"a\" Line Left x", "x[frame=Left/SingleLine caption='a' cpos=Left]"},
        // Text items, spaces and separators, with modifiers of their own.
        {"\"Title\" String \"Sub\" x", "\"Title\" \"Sub\" x"},
        {"Caption \"c\" \"t\"", "\"t\"[caption='c']"},
        {"Etched \"t\"", "\"t\"[frame=Box/EtchedIn]"},
        {"a Space 10 px Wide 1 + Space b", "a Space Space[w=10px stretch=1] b"},
        {"Row { a Separator b } Line Bottom Separator", "Row{a Separator b} Separator[frame=Bottom/SingleLine]"},
        // A text may hold braces, tabs and keywords; names may hold digits and "_".
        {"\"} Row {\t\" _x9 a_b", "\"} Row {\t\" _x9 a_b"},
        // Units and keywords count only where the grammar looks for them.
        {"mm pt in", "mm pt in"},
    };
    // Each case is parsed on its own; failures quote the input so the failing entry can be found
    // in the list.
    for (const Good &g : cases) {
        const ParseResult r = parse_layout(g.text);
        EXPECT_TRUE(r.ok) << "'" << g.text << "': " << describe_error(r);
        EXPECT_EQ(dump(r.items), g.tree) << "'" << g.text << "'";
    }
}

// Sixty-four levels of Row are the deepest the parser is expected to accept.
TEST(LayoutParse, SixtyFourNestedBoxesParse) {
    std::string s;
    for (int i = 0; i < 64; ++i) s += "Row{";
    s += "x";
    s += std::string(64, '}');
    const ParseResult r = parse_layout(s);
    ASSERT_TRUE(r.ok) << describe_error(r);
    const Node *n = &r.items.at(0);
    // The outermost box is items[0]; 63 more steps reach the 64th box, whose only item is x.
    for (int i = 1; i < 64; ++i) n = &n->items.at(0);
    EXPECT_EQ(dump(n->items), "x");
}

// A string that must fail: where it fails, with which message, and what it keeps.
struct Bad {
    const char *text;
    // The byte offset into text where the error is reported; it equals the text's length when the
    // error is at the end, as for "a Caption" at 9.
    std::size_t offset;
    const char *message;
    const char *kept;  // the items that survive the error
};

TEST(LayoutParse, BadStringsFailAtTheirFaultAndKeepWhatCameBefore) {
    // Offsets point at the token the error is reported on, e.g. 8 in "a 12 pt b" is the b where
    // High or Wide was expected, and 2 in "a 12 High b" is the number; kept lists the items parsed
    // before the fault, with any box still open kept together with the items it had.
    const Bad cases[] = {
        {"a \"open", 2, "unterminated string", "a"},
        {"a Caption \"Kanal 0: x", 10, "unterminated string", "a"},
        {"a \"esc\\\"", 2, "unterminated string", "a"},
        {"a Row { b c", 2, "missing '}'", "a Row{b c}"},
        {"Row { Col { b } Row { c", 16, "missing '}'", "Row{Col{b} Row{c}}"},
        {"a } b", 2, "unexpected '}'", "a"},
        {"Row { a } }", 10, "unexpected '}'", "Row{a}"},
        {"a { b }", 2, "unexpected '{'", "a"},
        {"a Etchd Out b", 2, "unknown keyword 'Etchd'", "a"},
        {"Row { a Colm { b } }", 8, "unknown keyword 'Colm'", "Row{a}"},
        {"Caption Lefty \"x\" a", 8, "unknown keyword 'Lefty'", ""},
        {"a In b", 2, "misplaced keyword 'In'", "a"},
        {"a Line Out b", 7, "In and Out go with Etched or Shadowed only", "a"},
        {"a High b", 2, "misplaced keyword 'High'", "a"},
        {"a 12 High b", 2, "size without unit", "a"},
        {"a 12 b", 5, "unknown unit 'b'", "a"},
        {"a 12 \"t\"", 2, "size without unit", "a"},
        {"a 12", 2, "size without unit", "a"},
        {"a 12 ft High b", 5, "unknown unit 'ft'", "a"},
        {"a 12 Pt High b", 5, "unknown unit 'Pt'", "a"},
        {"a 12 pt b", 8, "expected High, Wide, Margin, CaptionMargin, FrameMargin or FrameThickness after a size", "a"},
        {"a 1.5 + b", 2, "stretch and shrink must be whole numbers", "a"},
        {"a + b", 2, "'+' without a number", "a"},
        {"a - b", 2, "'-' without a number", "a"},
        {"a 100001 + b", 2, "number too large", "a"},
        {"a 99999999999999999999 pt Wide b", 2, "number too large", "a"},
        {"a 100000.5 pt Wide b", 2, "number too large", "a"},
        {"a Etched", 8, "modifiers without an item", "a"},
        {"Row { a 3 + }", 12, "modifiers without an item", "Row{a}"},
        {"a Caption b", 10, "expected a quoted text after Caption", "a"},
        {"a Caption", 9, "expected a quoted text after Caption", "a"},
        {"a String b", 9, "expected a quoted text after String", "a"},
        {"a Top Line x", 2, "expected Etched, Shadowed, Line or Double before Top", "a"},
        {"a Line Top Bottom x", 11, "expected Etched, Shadowed, Line or Double before Bottom", "a"},
        {"a Equal b", 8, "Equal without Row or Col", "a"},
        {"a Equal Space", 8, "Equal without Row or Col", "a"},
        {"a Row b", 7, "expected '{' after Row", "a"},
        {"a Col Row { }", 6, "expected '{' after Col", "a"},
        {"a , b", 2, "unexpected character", "a"},
        {"a b; c", 3, "unexpected character", "a b"},
        {"a \xc3\xa4 b", 2, "unexpected character", "a"},
        {"Child", 0, "unknown keyword 'Child'", ""},
    };
    // Every field is checked for each case, so a right message at a wrong offset still fails.
    for (const Bad &b : cases) {
        const ParseResult r = parse_layout(b.text);
        EXPECT_FALSE(r.ok) << "'" << b.text << "'";
        EXPECT_EQ(r.error_offset, b.offset) << "'" << b.text << "'";
        EXPECT_EQ(r.message, b.message) << "'" << b.text << "'";
        EXPECT_EQ(dump(r.items), b.kept) << "'" << b.text << "'";
    }
}

TEST(LayoutParse, NestingDeeperThanSixtyFourBoxesFails) {
    std::string s;
    // Sixty-five opens, one past the accepted depth.
    for (int i = 0; i < 65; ++i) s += "Col{";
    const ParseResult r = parse_layout(s + "x" + std::string(65, '}'));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "nesting too deep");
    // Sixty-four opens of four bytes each put the failing 65th "Col{" at offset 256.
    EXPECT_EQ(r.error_offset, 64 * 4u);
    // The 64 boxes that did open are kept.
    int depth = 0;
    // Each step goes one box down through its first item; the innermost kept box holds nothing, so
    // the count stops at 64.
    for (const std::vector<Node> *items = &r.items; !items->empty(); items = &items->front().items) ++depth;
    EXPECT_EQ(depth, 64);

    // Far deeper strings fail the same way instead of exhausting the stack.
    std::string deep;
    // 100000 unclosed opens, 400000 bytes; the check is only that the same message comes back.
    for (int i = 0; i < 100000; ++i) deep += "Row{";
    const ParseResult r2 = parse_layout(deep);
    EXPECT_FALSE(r2.ok);
    EXPECT_EQ(r2.message, "nesting too deep");
}

TEST(LayoutParse, ErrorTextIsOneLineWithPositionAndOffendingText) {
    // near is the offending text the result reports, and line is the full one-line description.
    struct Case {
        std::string text;
        std::string near;
        std::string line;
    } cases[] = {
        {"a 12 High b", "12 High b", "syntax error at offset 2 (size without unit): near \"12 High b\""},
        // Runs of white space in the offending text show as one blank.
        {"a\t\t12\t\t\tHigh\n\nb\t\t", "12 High b", "syntax error at offset 3 (size without unit): near \"12 High b\""},
        // At most 40 bytes of it.
        {"a \"" + std::string(100, 'x'), "\"" + std::string(39, 'x'),
         "syntax error at offset 2 (unterminated string): near \"\"" + std::string(39, 'x') + "\""},
        // Control characters are written out, so the line stays one line.
        {"a \x01 b", "\x01 b", "syntax error at offset 2 (unexpected character): near \"\\x01 b\""},
        {"a Etched", "", "syntax error at offset 8 (modifiers without an item): at the end of the string"},
    };
    // Both the excerpt in r.near and the line describe_error builds from it are checked, so the
    // folding of white space and the 40-byte cap are seen in each.
    for (const Case &c : cases) {
        const ParseResult r = parse_layout(c.text);
        EXPECT_EQ(r.near, c.near) << c.text;
        EXPECT_EQ(describe_error(r), c.line) << c.text;
    }
    // A parse without an error describes as an empty string.
    EXPECT_EQ(describe_error(parse_layout("a")), "");
}

TEST(LayoutParse, AnEmbeddedNulIsAnErrorNotTheEnd) {
    // The length argument keeps the NUL in the string; built from a C string, it would end after
    // "a".
    const std::string s("a\0b", 3);
    const ParseResult r = parse_layout(s);
    EXPECT_FALSE(r.ok);
    // Offset 1 is the NUL itself, reported like any other stray byte.
    EXPECT_EQ(r.error_offset, 1u);
    EXPECT_EQ(r.message, "unexpected character");
}

}  // namespace
