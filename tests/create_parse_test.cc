// The "xmtChildren" parser alone: declarations, modifiers, white space, and
// how a malformed declaration is reported and skipped.
#include "harness/harness.h"

#include "create/children_parse.h"
#include "fallback_resources.h"

#include <cctype>
#include <string>
#include <vector>

using xmt::children::parse_children;

namespace {

// One line per declaration: "managed XmLabel a,b", or for a malformed one
// "! <offset> <quoted text> <message>".
std::vector<std::string> dump(std::string_view text) {
    // Each declaration carries byte offsets begin and end into text, and the slice between them is
    // quoted. error_at counts from the start of the whole text, not from the slice: in "X c;;" the
    // error is at 4.
    std::vector<std::string> out;
    for (const auto &d : parse_children(text)) {
        std::string quoted(text.substr(d.begin, d.end - d.begin));
        // A malformed declaration yields only its "!" line, with no type or names.
        if (!d.ok()) {
            out.push_back("! " + std::to_string(d.error_at) + " [" + quoted + "] " + d.error);
            continue;
        }
        // The modifiers arrive already reduced to the single managed flag.
        std::string line = (d.managed ? "managed " : "unmanaged ") + std::string(d.type) + " ";
        // Names are joined with "," and no spaces, so the input's spacing never shows in the
        // result.
        for (std::size_t i = 0; i < d.names.size(); ++i) line += (i ? "," : "") + std::string(d.names[i]);
        // A good declaration's text runs from its first word to its ";".
        EXPECT_TRUE(quoted.size() > 1 && !std::isspace(static_cast<unsigned char>(quoted.front())) &&
                    quoted.back() == ';')
            << quoted;
        out.push_back(line);
    }
    return out;
}

struct Case {
    const char *text;
    std::vector<std::string> expected;
};

TEST(ChildrenParse, WellFormedDeclarations) {
    // Parsed types and names are not checked against registered types. "my-type", "B-2" and "3"
    // pass, since only the characters allowed in a word matter here.
    const Case cases[] = {
        {"", {}},
        {" \t\n\t ", {}},
        {"XmLabel a;", {"managed XmLabel a"}},
        {"XmPushButton ok, cancel;", {"managed XmPushButton ok,cancel"}},
        {"A a;B b,c;", {"managed A a", "managed B b,c"}},
        {"\tXmLabel\tchannel0; \t\t\t\t\t\tXmLabel line_stat0;",
         {"managed XmLabel channel0", "managed XmLabel line_stat0"}},
        {"XmLabel\na\n,\n\tb\n;\n", {"managed XmLabel a,b"}},
        {"my-type a_1, B-2, 3;", {"managed my-type a_1,B-2,3"}},
        // Modifiers: the last one decides, and without one children are managed.
        {"unmanaged XmLabel a;", {"unmanaged XmLabel a"}},
        {"unmanaged managed XmLabel a;", {"managed XmLabel a"}},
        {"managed unmanaged unmanaged XmLabel a ;", {"unmanaged XmLabel a"}},
        {"unmanaged A a; B b;", {"unmanaged A a", "managed B b"}},
        // After the type every word is a name, "managed" included.
        {"XmLabel managed, unmanaged;", {"managed XmLabel managed,unmanaged"}},
    };
    for (const auto &c : cases) EXPECT_EQ(dump(c.text), c.expected) << "input: [" << c.text << "]";
}

TEST(ChildrenParse, MalformedDeclarationIsReportedAndTheRestStillParses) {
    // Offsets point at the offending token, or at the text's length when it ends too soon: "
    // unmanaged " has 12 characters, so its error is at 12. A non-ASCII name reports its first
    // byte, "\xc3", at offset 8.
    const Case cases[] = {
        {"XmLabel a b; XmLabel c;", {"! 10 [XmLabel a b;] expected \",\" or \";\", found \"b\"", "managed XmLabel c"}},
        {"XmLabel a,; XmLabel c;", {"! 10 [XmLabel a,;] expected a child name, found \";\"", "managed XmLabel c"}},
        {"XmLabel a, ,b; X c;", {"! 11 [XmLabel a, ,b;] expected a child name, found \",\"", "managed X c"}},
        {"XmLabel; X c;", {"! 7 [XmLabel;] expected a child name, found \";\"", "managed X c"}},
        {";X c;", {"! 0 [;] expected a widget type, found \";\"", "managed X c"}},
        {"X c;;", {"managed X c", "! 4 [;] expected a widget type, found \";\""}},
        {"unmanaged managed; X c;", {"! 17 [unmanaged managed;] expected a widget type, found \";\"", "managed X c"}},
        {", X c; Y d;", {"! 0 [, X c;] expected a widget type, found \",\"", "managed Y d"}},
        {"XmLabel foo.bar; X c;", {"! 11 [XmLabel foo.bar;] unexpected character '.'", "managed X c"}},
        {"Xm*Label a; X c;", {"! 2 [Xm*Label a;] unexpected character '*'", "managed X c"}},
        {"XmLabel \x01; X c;", {"! 8 [XmLabel \x01;] unexpected character \\x01", "managed X c"}},
        {"XmLabel \xc3\xa4; X c;", {"! 8 [XmLabel \xc3\xa4;] unexpected character \\xc3", "managed X c"}},
        // A missing ";" takes the next declaration with it.
        {"XmLabel a XmLabel b; XmLabel c;",
         {"! 10 [XmLabel a XmLabel b;] expected \",\" or \";\", found \"XmLabel\"", "managed XmLabel c"}},
        // At the end of the text.
        {"XmLabel c; XmLabel d",
         {"managed XmLabel c", "! 20 [XmLabel d] expected \",\" or \";\" before the end of the text"}},
        {"XmLabel c, \t", {"! 12 [XmLabel c, \t] expected a child name before the end of the text"}},
        {"  unmanaged ", {"! 12 [unmanaged ] expected a widget type before the end of the text"}},
    };
    for (const auto &c : cases) EXPECT_EQ(dump(c.text), c.expected) << "input: [" << c.text << "]";
}

// The tool's own declarations of the labels parse without a fault, in order.
TEST(ChildrenParse, FallbackLabelDeclarations) {
    // Index 2 must be the layout's "xmtChildren" line. The prefix check, including the tab after
    // the colon, fails first if the entries move.
    std::string line = fallback_resources[2];
    const std::string prefix = "*layout.xmtChildren:\t";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0);
    // Only the value after the prefix is parsed. It must give the eight labels in declaration
    // order, all managed.
    EXPECT_EQ(dump(std::string_view(line).substr(prefix.size())),
              (std::vector<std::string>{"managed XmLabel channel0", "managed XmLabel line_stat0",
                                        "managed XmLabel call_number0", "managed XmLabel call_type0",
                                        "managed XmLabel channel1", "managed XmLabel line_stat1",
                                        "managed XmLabel call_number1", "managed XmLabel call_type1"}));
}

}  // namespace
