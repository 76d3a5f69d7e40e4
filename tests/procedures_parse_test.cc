// The callback-string parser, without X: what each string parses to, and
// where parsing stops on the errors.
#include "harness/harness.h"

#include "procedures/callback_parse.h"

#include <string>
#include <vector>

using xmt::detail::parse_callbacks;
using xmt::detail::ProcedureCall;

namespace {

// Pairs a callback string with the list of calls it is expected to parse to.
struct Case {
    const char *text;
    std::vector<ProcedureCall> calls;
};

// Renders calls as comparable text, with each argument in angle brackets and arguments joined by
// "|". Blanks and empty arguments stay visible this way: f with arguments "a" and "" gives
// "f(<a>|<>) ".
std::string show(const std::vector<ProcedureCall> &calls) {
    std::string s;
    for (const auto &c : calls) {
        s += c.name + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i) s += (i ? "|" : "") + ("<" + c.args[i] + ">");
        s += ") ";
    }
    return s;
}

}  // namespace

TEST(CallbackParse, AcceptedStrings) {
    const Case cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"quitting()", {{"quitting", {}}}},
        {"  quitting ( )  ", {{"quitting", {}}}},
        {"f(a)", {{"f", {"a"}}}},
        {"f( a , b )", {{"f", {"a", "b"}}}},
        // Blanks inside a bare argument stay; those around it go.
        {"f(  two words  , x)", {{"f", {"two words", "x"}}}},
        {"f(*form.button)", {{"f", {"*form.button"}}}},
        // Quotes keep commas, blanks, parentheses and semicolons.
        {"f(\"a, b\", \" c \")", {{"f", {"a, b", " c "}}}},
        {"f(\"g(1); h()\")", {{"f", {"g(1); h()"}}}},
        {"f(\"\")", {{"f", {""}}}},
        {"f(\"say \\\"hi\\\"\", \"back\\\\slash\")", {{"f", {"say \"hi\"", "back\\slash"}}}},
        {"a(); b(1); c(1, 2)", {{"a", {}}, {"b", {"1"}}, {"c", {"1", "2"}}}},
        {"a();", {{"a", {}}}},
        {"_x9(1)", {{"_x9", {"1"}}}},
        {"f(\n  1,\n  2\n)", {{"f", {"1", "2"}}}},
    };
    // On an unexpected failure, the message shows the parser's error and the offset where it
    // stopped.
    for (const auto &c : cases) {
        auto r = parse_callbacks(c.text);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error << " at " << r.error_offset;
        EXPECT_EQ(show(r.calls), show(c.calls)) << c.text;
    }
}

TEST(CallbackParse, RejectedStringsStopAtTheFaultAndSayWhatWasExpected) {
    const char *const kName = "expected a procedure name";
    const char *const kOpen = "expected \"(\" after the procedure name";
    const char *const kArg = "expected an argument";
    const char *const kNext = "expected \",\" or \")\"";
    const char *const kQuote = "expected a closing '\"'";
    const char *const kEnd = "expected \";\" or the end";
    // Each case gives the offset where parsing stops and the expectation it reports. For example,
    // in "f(a b) g()" the bare argument "a b" keeps its inner blank and ")" closes the call at
    // offset 5. The parser then skips the blank and finds "g" at offset 7 where it expected ";" or
    // the end.
    const struct {
        const char *text;
        std::size_t offset;
        const char *error;
    } cases[] = {
        {"quitting", 8, kOpen},                             // the parentheses are not optional
        {"f(", 2, kArg},                                    // no argument, no ")"
        {"f(a", 3, kNext},        {"f(a,)", 4, kArg},       // an empty argument
        {"f(,a)", 2, kArg},       {"f(a b) g()", 7, kEnd},  // calls need ";" between them
        {"f();;g()", 4, kName},   {";", 0, kName},          {"9f()", 0, kName},
        {"f-g()", 1, kOpen},      {"f(\"open)", 8, kQuote},  // unterminated quote
        {"f(\"a\" b)", 6, kNext},                            // text after a quoted argument
        {"f(a(b))", 3, kNext},    {"f(a))", 4, kEnd},       {"f(\"a\\", 5, kQuote},
    };
    for (const auto &c : cases) {
        auto r = parse_callbacks(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // A failed parse returns no calls at all, even calls that were already well formed. For
        // example, "f();;g()" fails at offset 4 after f() was read, yet calls stays empty.
        EXPECT_TRUE(r.calls.empty()) << c.text;
        EXPECT_EQ(r.error_offset, c.offset) << c.text << ": " << r.error;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}
