// The "xmtChildren" parser: a small tokenizer over std::string_view and a
// state machine per declaration.  See children_parse.h for the grammar.
#include "children_parse.h"

#include <cstdio>

namespace xmt::children {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Words are runs of ASCII letters, digits, "_" and "-", so "a.b" reads as Word "a", Other ".",
// Word "b".
bool is_word_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

enum class Kind { End, Word, Comma, Semicolon, Other };

struct Token {
    Kind kind;
    std::string_view text;
    // Offset of the token's first character in the text; for End it is the text's length.
    std::size_t at;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // Blanks are skipped first; a Word takes the longest run of word characters, and ",", ";" or
    // any other character is a token of one character. Token texts are views into the tokenized
    // text, which must outlive them.
    Token next() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
        std::size_t at = pos_;
        if (pos_ == text_.size()) return {Kind::End, {}, at};
        char c = text_[pos_];
        if (c == ',' || c == ';') {
            ++pos_;
            return {c == ',' ? Kind::Comma : Kind::Semicolon, text_.substr(at, 1), at};
        }
        if (!is_word_char(c)) {
            ++pos_;
            return {Kind::Other, text_.substr(at, 1), at};
        }
        while (pos_ < text_.size() && is_word_char(text_[pos_])) ++pos_;
        return {Kind::Word, text_.substr(at, pos_ - at), at};
    }

    // Skips past the next ";" (or to the end) and returns the offset after it.
    std::size_t skip_declaration() {
        while (pos_ < text_.size() && text_[pos_] != ';') ++pos_;
        // Stepping past the ";" makes the next call to next() begin the following declaration; at
        // the end of the text there is nothing to step past.
        if (pos_ < text_.size()) ++pos_;
        return pos_;
    }

    std::size_t pos() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// For Other, `wanted` is dropped and only the character is named; a byte outside printable ASCII,
// such as 0x01, is shown as "\x01".
std::string unexpected(const Token &t, const char *wanted) {
    switch (t.kind) {
    case Kind::End: return std::string(wanted) + " before the end of the text";
    case Kind::Other: {
        unsigned char c = static_cast<unsigned char>(t.text[0]);
        char buf[48];
        if (c >= 0x20 && c < 0x7f)
            std::snprintf(buf, sizeof buf, "unexpected character '%c'", c);
        else
            std::snprintf(buf, sizeof buf, "unexpected character \\x%02x", c);
        return buf;
    }
    default: return std::string(wanted) + ", found \"" + std::string(t.text) + "\"";
    }
}

}  // namespace

std::vector<Declaration> parse_children(std::string_view text) {
    std::vector<Declaration> result;
    Tokenizer tok(text);
    for (;;) {
        Token t = tok.next();
        if (t.kind == Kind::End) break;

        Declaration d;
        d.begin = t.at;
        // A failed declaration keeps only its error and extent; skip_declaration() also moves the
        // tokenizer past the next ";", so the outer loop resumes after it.
        auto fail = [&](const Token &at, std::string message) {
            d.error = std::move(message);
            d.error_at = at.at;
            d.type = {};
            d.names.clear();
            // A fault at the ";" itself ends the declaration there.
            d.end = at.kind == Kind::Semicolon ? at.at + 1 : tok.skip_declaration();
        };

        // Each modifier overwrites `managed`, so "unmanaged managed" gives managed.
        while (t.kind == Kind::Word && (t.text == "managed" || t.text == "unmanaged")) {
            d.managed = t.text == "managed";
            t = tok.next();
        }
        // For "managed;", the ";" token fails here with end just past it.
        if (t.kind != Kind::Word) {
            fail(t, unexpected(t, "expected a widget type"));
            result.push_back(std::move(d));
            continue;
        }
        d.type = t.text;

        for (;;) {
            t = tok.next();
            if (t.kind != Kind::Word) {
                fail(t, unexpected(t, "expected a child name"));
                break;
            }
            d.names.push_back(t.text);
            t = tok.next();
            // Each name must be followed by "," or ";": in "XmForm a b;" the Word "b" fails at its
            // offset.
            if (t.kind == Kind::Comma) continue;
            if (t.kind == Kind::Semicolon) {
                // One past the ";", matching the end that fail() gives.
                d.end = t.at + 1;
                break;
            }
            fail(t, unexpected(t, "expected \",\" or \";\""));
            break;
        }
        result.push_back(std::move(d));
    }
    return result;
}

}  // namespace xmt::children
