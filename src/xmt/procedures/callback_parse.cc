// The callback-string parser (grammar in callback_parse.h).
#include "callback_parse.h"

namespace xmt::detail {
namespace {

// A fixed ASCII set that does not depend on the locale: a byte above 0x7f is never a blank.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// Only ASCII letters and the underscore can start a name, so a call that begins with a digit or a
// non-ASCII byte fails with "expected a procedure name".
bool is_name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_name_char(char c) {
    return is_name_start(c) || (c >= '0' && c <= '9');
}
// The characters that end a bare argument. Because '"' is among them, `f(a"b")` stops after `a`
// and then fails with "expected \",\" or \")\"".
bool ends_bare(char c) {
    return c == ',' || c == ';' || c == '(' || c == ')' || c == '"';
}

// One-use scanner over `text_` with the cursor `pos_`. Each parse_ method returns false at the
// point where it failed, after it has set `expected_` through expect(). run() then turns that into
// the failed CallbackParse.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    CallbackParse run() {
        CallbackParse result;
        skip_blanks();
        while (pos_ < text_.size()) {
            ProcedureCall call;
            // fail() is given no text here, so the error names what the failing parse_ method
            // recorded.
            if (!parse_call(call)) return fail(result);
            result.calls.push_back(std::move(call));
            skip_blanks();
            // Reaching the end right after a call ends the list, so the last ";" may be left out.
            if (pos_ == text_.size()) break;
            if (text_[pos_] != ';') return fail(result, "\";\" or the end");
            ++pos_;
            skip_blanks();
        }
        // Empty or blank text never enters the loop and gives ok with no calls.
        result.ok = true;
        return result;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string expected_;

    // Clears the calls so that a partial list never escapes. For example, "quitting" stops at
    // offset 8 with "expected \"(\" after the procedure name".
    CallbackParse &fail(CallbackParse &r, const char *expected = nullptr) {
        if (expected) expected_ = expected;
        r.ok = false;
        r.calls.clear();
        r.error_offset = pos_;
        r.error = "expected " + expected_;
        return r;
    }
    // Records what was wanted and returns false, so a caller can write `return expect(...)`.
    bool expect(const char *what) {
        expected_ = what;
        return false;
    }

    void skip_blanks() {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    }
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    // Blanks may stand between the name and "(". An empty argument is rejected: "f(a,)" fails at
    // offset 4 with "expected an argument".
    bool parse_call(ProcedureCall &call) {
        if (pos_ >= text_.size() || !is_name_start(text_[pos_])) return expect("a procedure name");
        std::size_t start = pos_;
        while (pos_ < text_.size() && is_name_char(text_[pos_])) ++pos_;
        call.name = std::string(text_.substr(start, pos_ - start));
        skip_blanks();
        if (!at('(')) return expect("\"(\" after the procedure name");
        ++pos_;
        skip_blanks();
        if (at(')')) {
            ++pos_;
            return true;
        }
        for (;;) {
            std::string arg;
            if (!parse_arg(arg)) return false;
            call.args.push_back(std::move(arg));
            skip_blanks();
            if (at(')')) {
                ++pos_;
                return true;
            }
            if (!at(',')) return expect("\",\" or \")\"");
            ++pos_;
            skip_blanks();
        }
    }

    // In a quoted argument, a backslash takes the next character as it is, so `"a\"b"` gives a"b.
    // A backslash at the very end breaks out and fails with "expected a closing '\"'". A quoted
    // argument may be empty, and a bare one may not.
    bool parse_arg(std::string &arg) {
        if (at('"')) {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') {
                if (text_[pos_] == '\\') {
                    ++pos_;
                    if (pos_ == text_.size()) break;
                }
                arg += text_[pos_++];
            }
            if (!at('"')) return expect("a closing '\"'");
            ++pos_;
            return true;
        }
        // `last` stays one past the last non-blank character, which drops trailing blanks. The
        // callers have already skipped the leading ones. For example, "f( a b ,c)" gives "a b" and
        // "c".
        std::size_t start = pos_, last = pos_;
        while (pos_ < text_.size() && !ends_bare(text_[pos_])) {
            if (!is_blank(text_[pos_])) last = pos_ + 1;
            ++pos_;
        }
        if (last == start) return expect("an argument");
        arg = std::string(text_.substr(start, last - start));
        return true;
    }
};

}  // namespace

// A new Parser for each call, so calls share no state.
CallbackParse parse_callbacks(std::string_view text) {
    return Parser(text).run();
}

}  // namespace xmt::detail
