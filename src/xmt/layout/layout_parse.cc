// The layout-string parser: a tokenizer over the string and a recursive-
// descent parser that builds the tree of layout_tree.h.  The grammar it
// accepts is written down, with examples, in docs/layout-grammar.md; keep
// the two in step.
//
// Errors stop the parse at the first fault.  The result then keeps every
// item that was complete before it, and every box whose "{" had been read,
// with the complete items inside it, so a widget can still lay out what the
// string got right.
#include "layout_parse.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace xmt::layout {
namespace {

// Boxes may nest this deep; the next "Row {" or "Col {" is an error.
constexpr int kMaxDepth = 64;
// Numbers above this are refused: no size or factor needs more, and the
// widget can convert anything up to it to pixels without overflow.
constexpr std::uint32_t kMaxNumber = 100000;
// How much of the offending text an error keeps.
constexpr std::size_t kNearBytes = 40;

// Only these six ASCII blanks count as white space, tested directly rather than through isspace,
// so the result does not depend on the C locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// Only ASCII letters and "_" start a word; any byte above 127 falls through to the lexer's
// "unexpected character".
bool is_word_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_word_char(char c) {
    return is_word_start(c) || is_digit(c);
}
// Words that begin with a capital letter are the grammar's; child and box
// names begin with a small letter or "_", as X resource names do.
bool is_keyword_shape(std::string_view w) {
    // Only the first character decides, so "Row" is grammar while "row" or "_Row" is a name.
    return !w.empty() && w[0] >= 'A' && w[0] <= 'Z';
}

enum class Tok : unsigned char { End, Word, Number, Quoted, LBrace, RBrace, Plus, Minus, Error };

// offset and length are byte positions in the source; for Quoted the length covers both quotes and
// every backslash, so `text` can be shorter than `length`.
struct Token {
    Tok kind = Tok::End;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view word;        // Word: the word itself
    std::string text;             // Quoted: the text with its escapes undone
    double value = 0;             // Number
    bool whole = true;            // Number: written without a decimal point
    const char *error = nullptr;  // Error: what is wrong at `offset`
};

class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    // Each call consumes one token; at the end of the string it returns End with offset equal to
    // the string's size, and keeps doing so on every later call.
    Token next() {
        while (pos_ < s_.size() && is_space(s_[pos_])) ++pos_;
        Token t;
        t.offset = pos_;
        if (pos_ >= s_.size()) return t;
        const char c = s_[pos_];
        if (is_word_start(c)) {
            std::size_t end = pos_ + 1;
            while (end < s_.size() && is_word_char(s_[end])) ++end;
            t.kind = Tok::Word;
            t.word = s_.substr(pos_, end - pos_);
        } else if (is_digit(c) || (c == '.' && pos_ + 1 < s_.size() && is_digit(s_[pos_ + 1]))) {
            number(t);
        } else if (c == '"') {
            quoted(t);
        } else {
            switch (c) {
            case '{': t.kind = Tok::LBrace; break;
            case '}': t.kind = Tok::RBrace; break;
            case '+': t.kind = Tok::Plus; break;
            case '-': t.kind = Tok::Minus; break;
            default:
                t.kind = Tok::Error;
                t.error = "unexpected character";
                break;
            }
            t.length = 1;
        }
        // The word branch leaves length unset, so it is filled here; every other branch must set
        // length itself, because pos_ moves on by exactly that much.
        if (t.kind == Tok::Word) t.length = t.word.size();
        pos_ = t.offset + t.length;
        return t;
    }

private:
    // Reads the digits, then a fraction only when "." is followed by a digit. The error token
    // still spans every digit, so the parse resumes nowhere inside the number. For example,
    // "12.25" gives value 12 + 0.2 + 0.05 = 12.25, length 5, whole false.
    void number(Token &t) {
        std::size_t p = pos_;
        std::uint32_t whole = 0;
        bool too_large = false;
        while (p < s_.size() && is_digit(s_[p])) {
            whole = whole * 10 + std::uint32_t(s_[p] - '0');
            if (whole > kMaxNumber) {
                too_large = true;
                // Clamping to kMaxNumber + 1 keeps the next step at most 100001 * 10 + 9, far
                // below the uint32 limit, however many digits follow.
                whole = kMaxNumber + 1;  // stays small enough not to wrap
            }
            ++p;
        }
        double value = whole;
        if (p + 1 < s_.size() && s_[p] == '.' && is_digit(s_[p + 1])) {
            t.whole = false;
            ++p;
            double scale = 0.1;
            for (; p < s_.size() && is_digit(s_[p]); ++p, scale /= 10) value += (s_[p] - '0') * scale;
            // The whole part may be exactly kMaxNumber, so a fraction can still push it over, e.g.
            // "100000.5".
            if (value > kMaxNumber) too_large = true;
        }
        t.length = p - pos_;
        if (too_large) {
            t.kind = Tok::Error;
            t.error = "number too large";
        } else {
            t.kind = Tok::Number;
            t.value = value;
        }
    }

    void quoted(Token &t) {
        std::size_t p = pos_ + 1;
        for (; p < s_.size(); ++p) {
            const char c = s_[p];
            if (c == '"') {
                t.kind = Tok::Quoted;
                t.length = p + 1 - pos_;
                return;
            }
            if (c == '\\' && p + 1 < s_.size() && (s_[p + 1] == '"' || s_[p + 1] == '\\')) {
                t.text += s_[++p];
                continue;
            }
            t.text += c;
        }
        t.kind = Tok::Error;
        t.error = "unterminated string";
        t.length = s_.size() - pos_;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// The kinds of frame line, and the edges that may follow one.
bool is_frame_line(std::string_view w) {
    return w == "Etched" || w == "Shadowed" || w == "Line" || w == "Double";
}
bool is_edge(std::string_view w) {
    return w == "Left" || w == "Right" || w == "Top" || w == "Bottom";
}

// Every keyword of the grammar, to tell a misplaced one from a misspelt one.
bool is_keyword(std::string_view w) {
    static constexpr std::string_view all[] = {
        "Row",
        "Col",
        "String",
        "Space",
        "Separator",
        "Equal",
        "Fixed",
        "High",
        "Wide",
        "Margin",
        "CaptionMargin",
        "FrameMargin",
        "FrameThickness",
        "Etched",
        "Shadowed",
        "Line",
        "Double",
        "In",
        "Out",
        "Left",
        "Right",
        "Top",
        "Bottom",
        "Inside",
        "Through",
        "Outside",
        "Caption",
        "Beginning",
        "Centered",
        "End",
        "AlignBeginning",
        "AlignCentered",
        "AlignEnd",
    };
    for (std::string_view k : all)
        if (k == w) return true;
    return false;
}

// Units are written in small letters, so none can have keyword shape; `unit` is left untouched
// when the word is not a unit.
bool unit_of(std::string_view w, Unit &unit) {
    static constexpr std::pair<std::string_view, Unit> units[] = {
        {"px", Unit::Pixels},      {"pt", Unit::Points}, {"in", Unit::Inches},
        {"mm", Unit::Millimeters}, {"em", Unit::Ems},    {"en", Unit::Ens},
    };
    for (const auto &[name, u] : units)
        if (name == w) {
            unit = u;
            return true;
        }
    return false;
}

// The grammar's Beginning and End map onto FlushLeft and FlushRight; any other word, including the
// empty view, gives nullopt.
std::optional<Justify> justification_of(std::string_view w) {
    if (w == "Beginning") return Justify::FlushLeft;
    if (w == "Centered") return Justify::Centered;
    if (w == "End") return Justify::FlushRight;
    return std::nullopt;
}

class Parser {
public:
    // The first token is read here; every method below treats tok_ as the current, not yet
    // consumed token and advances past what it uses.
    explicit Parser(std::string_view s) : s_(s), lex_(s) { advance(); }

    ParseResult run() {
        ParseResult r;
        // At the top level items() stops at End or at a "}", and only the latter is an error.
        // r.items keeps what was built even when the parse fails.
        if (items(r.items, 0, nullptr) && tok_.kind == Tok::RBrace) fail(tok_.offset, "unexpected '}'");
        if (failed_) {
            r.ok = false;
            r.error_offset = err_offset_;
            r.message = std::move(err_message_);
            r.near = near(err_offset_);
        }
        return r;
    }

private:
    void advance() { tok_ = lex_.next(); }

    // Only the first error is kept, so the false returns that unwind the recursion cannot
    // overwrite its offset or message. Returning false lets callers write "return fail(...)".
    bool fail(std::size_t offset, std::string message) {
        if (!failed_) {
            failed_ = true;
            err_offset_ = offset;
            err_message_ = std::move(message);
        }
        return false;
    }
    bool fail_here(std::string message) { return fail(tok_.offset, std::move(message)); }
    // A token the lexer already found wrong.
    bool lex_error() { return fail(tok_.offset, tok_.error); }

    // The text from `offset` on, its runs of white space made one blank.
    std::string near(std::size_t offset) const {
        std::string out;
        // Leading blanks are dropped because a blank is added only after some text, e.g. "  Row \t
        // {" gives "Row {". The kNearBytes limit counts output bytes, not source bytes.
        for (std::size_t p = offset; p < s_.size() && out.size() < kNearBytes; ++p) {
            if (is_space(s_[p])) {
                if (!out.empty() && out.back() != ' ') out += ' ';
            } else {
                out += s_[p];
            }
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }

    // Items up to the end of the string or a "}" (not consumed).  Each item
    // is appended to `out` once it is complete; a box as soon as its "{" is
    // read.  Returns false after an error.
    bool items(std::vector<Node> &out, int depth, const Node *box) {
        // `box` is null at the top level; inside a box, reaching End reports "missing '}'" at that
        // box's item offset, which is where its first modifier began.
        for (;;) {
            if (tok_.kind == Tok::End) {
                if (box) return fail(box->offset, "missing '}'");
                return true;
            }
            if (tok_.kind == Tok::RBrace) return true;
            if (!item(out, depth)) return false;
        }
    }

    // Collects modifiers into one node until a token completes an item. Number, Equal, Fixed,
    // frame and caption modifiers loop back; a quoted text, String, Space, Separator, Row, Col or
    // a child name ends it. For example, "2+ Fixed okButton" gives a Child with stretch 2 and
    // fixed set.
    bool item(std::vector<Node> &out, int depth) {
        Node node;
        node.offset = tok_.offset;
        Constraints &c = node.constraints;
        for (;;) {
            switch (tok_.kind) {
            case Tok::Error: return lex_error();
            case Tok::End:
            // items() calls item() only on some other token, so reaching End or "}" here means
            // modifiers were read and nothing followed them.
            case Tok::RBrace: return fail_here("modifiers without an item");
            case Tok::LBrace: return fail_here("unexpected '{'");
            case Tok::Plus:
            case Tok::Minus: return fail_here(tok_.kind == Tok::Plus ? "'+' without a number" : "'-' without a number");
            case Tok::Number:
                if (!number_modifier(c)) return false;
                continue;
            case Tok::Quoted:
                // Equal is a box modifier, so it is refused on every kind of item except Row and
                // Col.
                if (node.equal) return fail_here("Equal without Row or Col");
                node.kind = NodeKind::String;
                node.text = std::move(tok_.text);
                advance();
                return finish(out, std::move(node));
            case Tok::Word: break;
            }

            const std::string_view w = tok_.word;
            // The node carries the modifiers read so far, and box() pushes it before parsing its
            // contents.
            if (w == "Row" || w == "Col") return box(out, std::move(node), depth);
            if (w == "String") {
                if (node.equal) return fail_here("Equal without Row or Col");
                advance();
                if (tok_.kind == Tok::Error) return lex_error();
                if (tok_.kind != Tok::Quoted) return fail_here("expected a quoted text after String");
                node.kind = NodeKind::String;
                node.text = std::move(tok_.text);
                advance();
                return finish(out, std::move(node));
            }
            if (w == "Space" || w == "Separator") {
                if (node.equal) return fail_here("Equal without Row or Col");
                node.kind = w == "Space" ? NodeKind::Space : NodeKind::Separator;
                advance();
                return finish(out, std::move(node));
            }
            if (w == "Equal") {
                node.equal = true;
                advance();
                continue;
            }
            if (w == "Fixed") {
                c.fixed = true;
                advance();
                continue;
            }
            if (w == "Inside" || w == "Through" || w == "Outside") {
                c.frame_position = w == "Inside"    ? FramePosition::Inside
                                   : w == "Through" ? FramePosition::Through
                                                    : FramePosition::Outside;
                advance();
                continue;
            }
            // An edge word is accepted only straight after a frame line (frame()) or after Caption
            // (caption()), so here it can only be misplaced.
            if (is_edge(w)) return fail_here("expected Etched, Shadowed, Line or Double before " + std::string(w));
            if (is_frame_line(w)) {
                if (!frame(c)) return false;
                continue;
            }
            if (w == "Caption") {
                if (!caption(c)) return false;
                continue;
            }
            // The order sorts the errors: a known keyword out of place ("High" alone) is
            // "misplaced", any other capitalised word ("Foo") is "unknown", and only a
            // small-letter or "_" word becomes a child name.
            if (is_keyword(w)) return fail_here("misplaced keyword '" + std::string(w) + "'");
            if (is_keyword_shape(w)) return fail_here("unknown keyword '" + std::string(w) + "'");
            if (node.equal) return fail_here("Equal without Row or Col");
            node.kind = NodeKind::Child;
            node.name = std::string(w);
            advance();
            return finish(out, std::move(node));
        }
    }

    bool finish(std::vector<Node> &out, Node node) {
        out.push_back(std::move(node));
        return true;
    }

    // "Row" or "Col", an optional name, then "{" items "}".
    bool box(std::vector<Node> &out, Node node, int depth) {
        // Nesting errors point at the Row or Col keyword rather than at the "{".
        const std::size_t keyword_at = tok_.offset;
        node.kind = tok_.word == "Row" ? NodeKind::Row : NodeKind::Col;
        advance();
        // A capitalised word is never taken as the box name, so "Row Fixed {" fails with "expected
        // '{' after Row" at Fixed.
        if (tok_.kind == Tok::Word && !is_keyword_shape(tok_.word)) {
            node.name = std::string(tok_.word);
            advance();
        }
        if (tok_.kind == Tok::Error) return lex_error();
        if (tok_.kind != Tok::LBrace)
            return fail_here(node.kind == NodeKind::Row ? "expected '{' after Row" : "expected '{' after Col");
        // Top-level boxes have depth 0, so boxes at depths 0 to 63 are accepted, which is 64
        // levels; a box at the 65th level fails.
        if (depth >= kMaxDepth) return fail(keyword_at, "nesting too deep");
        advance();
        // The box is pushed before its contents are parsed, so an error inside still leaves the
        // box and its complete items in the result.
        out.push_back(std::move(node));
        // Only the box's own item list grows from here on, so the reference
        // into `out` stays valid.
        Node &open = out.back();
        if (!items(open.items, depth + 1, &open)) return false;
        // items() returned true inside a box, and End inside a box fails, so the current token
        // here is the "}".
        advance();  // the "}"
        return true;
    }

    // After a number: "+" or "-" (stretch, shrink), or a unit and the word
    // that says what the size is for.
    bool number_modifier(Constraints &c) {
        // The number token is copied because advance() overwrites tok_. "10px" lexes as Number
        // then Word, so the unit may touch the number or be spaced from it.
        const Token number = tok_;
        advance();
        if (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus) {
            if (!number.whole) return fail(number.offset, "stretch and shrink must be whole numbers");
            (tok_.kind == Tok::Plus ? c.stretch : c.shrink) = int(number.value);
            advance();
            return true;
        }
        if (tok_.kind == Tok::Error) return lex_error();
        if (tok_.kind != Tok::Word) return fail(number.offset, "size without unit");
        Size size;
        size.set = true;
        size.value = number.value;
        if (!unit_of(tok_.word, size.unit)) {
            // A keyword after the number, as in "10 Wide", means the unit was left out, so the
            // error points at the number; any other word, as in "10 foo", is reported as an
            // unknown unit at that word.
            if (is_keyword(tok_.word)) return fail(number.offset, "size without unit");
            return fail_here("unknown unit '" + std::string(tok_.word) + "'");
        }
        advance();
        // A token that is not a Word gives an empty view, which matches none of the size words and
        // falls through to the error.
        const std::string_view w = tok_.kind == Tok::Word ? tok_.word : std::string_view();
        if (w == "High") {
            c.height = size;
        } else if (w == "Wide") {
            c.width = size;
        } else if (w == "Margin") {
            // Margin sets both the horizontal and the vertical margin to the same size.
            c.margin_width = size;
            c.margin_height = size;
        } else if (w == "CaptionMargin") {
            c.caption_margin = size;
        } else if (w == "FrameMargin") {
            c.frame_margin = size;
        } else if (w == "FrameThickness") {
            c.frame_thickness = size;
        } else {
            if (tok_.kind == Tok::Error) return lex_error();
            return fail_here("expected High, Wide, Margin, CaptionMargin, FrameMargin or FrameThickness after a size");
        }
        advance();
        return true;
    }

    // ("Etched" | "Shadowed") ["In" | "Out"] [edge] | ("Line" | "Double") [edge]
    bool frame(Constraints &c) {
        // Etched and Shadowed default to In. The frame type is Box unless an edge word follows,
        // e.g. "Etched Out Top" gives EtchedOut with FrameType Top, and "Line In" is an error at
        // In.
        const std::string_view line = tok_.word;
        advance();
        const bool in = tok_.kind == Tok::Word && tok_.word == "In";
        const bool out = tok_.kind == Tok::Word && tok_.word == "Out";
        if (line == "Etched" || line == "Shadowed") {
            if (in || out) advance();
            if (line == "Etched")
                c.frame_line = out ? FrameLine::EtchedOut : FrameLine::EtchedIn;
            else
                c.frame_line = out ? FrameLine::ShadowOut : FrameLine::ShadowIn;
        } else {
            if (in || out) return fail_here("In and Out go with Etched or Shadowed only");
            c.frame_line = line == "Line" ? FrameLine::SingleLine : FrameLine::DoubleLine;
        }
        c.frame_type = FrameType::Box;
        if (tok_.kind == Tok::Word && is_edge(tok_.word)) {
            const std::string_view edge = tok_.word;
            c.frame_type = edge == "Left"    ? FrameType::Left
                           : edge == "Right" ? FrameType::Right
                           : edge == "Top"   ? FrameType::Top
                                             : FrameType::Bottom;
            advance();
        }
        return true;
    }

    // "Caption" { position | justification | alignment } quoted-text
    bool caption(Constraints &c) {
        // Modifiers may come in any order and repeat, and the last one of each kind wins; the loop
        // ends only at the quoted text. For example, "Caption Top AlignEnd Centered "Name"" sets
        // position Top, alignment FlushRight and justification Centered.
        advance();
        for (;;) {
            if (tok_.kind == Tok::Error) return lex_error();
            if (tok_.kind == Tok::Quoted) break;
            const std::string_view w = tok_.kind == Tok::Word ? tok_.word : std::string_view();
            if (w == "Left") {
                c.caption_position = Edge::Left;
            } else if (w == "Right") {
                c.caption_position = Edge::Right;
            } else if (w == "Top") {
                c.caption_position = Edge::Top;
            } else if (w == "Bottom") {
                c.caption_position = Edge::Bottom;
            } else if (justification_of(w)) {
                c.caption_justification = justification_of(w);
            } else if (w.size() > 5 && w.substr(0, 5) == "Align" && justification_of(w.substr(5))) {
                c.caption_alignment = justification_of(w.substr(5));
            } else if (is_keyword_shape(w) && !is_keyword(w)) {
                return fail_here("unknown keyword '" + std::string(w) + "'");
            } else {
                return fail_here("expected a quoted text after Caption");
            }
            advance();
        }
        c.has_caption = true;
        c.caption = std::move(tok_.text);
        advance();
        return true;
    }

    // The source is held only as a view; Token::word views point into it too, while nodes copy
    // names and texts into their own strings.
    std::string_view s_;
    Lexer lex_;
    Token tok_;
    bool failed_ = false;
    std::size_t err_offset_ = 0;
    std::string err_message_;
};

}  // namespace

// The text is only viewed during the call; the returned result holds its own copies of every name
// and text.
ParseResult parse_layout(std::string_view text) {
    return Parser(text).run();
}

// Returns an empty string for a successful parse. An empty `near` means only white space or
// nothing followed the error offset.
std::string describe_error(const ParseResult &result) {
    if (result.ok) return {};
    std::string line = "syntax error at offset " + std::to_string(result.error_offset) + " (" + result.message + "): ";
    if (result.near.empty()) return line + "at the end of the string";
    line += "near \"";
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned char c : result.near) {
        // The remaining control bytes (0x01-0x1f except the six blanks, and 0x7f) are written as
        // \x and two hex digits so the warning stays on one line; the six blanks were already
        // turned into " " by near(). Bytes of 0x80 and above are copied unchanged.
        if (c < 0x20 || c == 0x7f) {
            line += "\\x";
            line += hex[c >> 4];
            line += hex[c & 15];
        } else {
            line += char(c);
        }
    }
    return line + "\"";
}

}  // namespace xmt::layout
