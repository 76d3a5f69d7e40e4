// The parser of "xmtChildren" resource values: string in, declarations out.
// No X.  XmtCreateChildren (create.cc) turns the declarations into widgets.
//
// Grammar (white space is any run of blanks, tabs and newlines):
//
//   children    ::= { declaration }
//   declaration ::= { modifier } type child { "," child } ";"
//   modifier    ::= "managed" | "unmanaged"
//   type, child ::= word: one or more of A-Z a-z 0-9 _ -
//
// Modifiers may repeat; the last one given decides.  Without one the
// children are managed.  A word after the modifiers is the type even when
// it reads "managed"; every word after the type is a child name.
//
// A malformed declaration does not stop the parse: it runs from its first
// character through the next ";" (or the end of the text), is reported as
// one entry with its error, and parsing starts again after it.
#ifndef XMT_CHILDREN_PARSE_H
#define XMT_CHILDREN_PARSE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xmt::children {

struct Declaration {
    // The declaration's text: [begin, end) of the parsed string, from its
    // first non-blank character through its ";" (or the end of the text).
    std::size_t begin = 0;
    std::size_t end = 0;

    // Set for a well-formed declaration.  The views point into the text
    // that was parsed.
    bool managed = true;
    std::string_view type;
    std::vector<std::string_view> names;

    // Set for a malformed declaration: what was wrong and at which offset
    // of the text it was found.  Empty for a well-formed one.
    std::string error;
    std::size_t error_at = 0;

    bool ok() const { return error.empty(); }
};

// Every declaration of `text`, well-formed or not, in text order.
std::vector<Declaration> parse_children(std::string_view text);

}  // namespace xmt::children

#endif
