// The callback-string parser: the text of a callback resource in, a list of
// procedure calls out.  No X.
//
// Grammar (blanks -- spaces, tabs, newlines -- may stand between any two
// tokens):
//
//   callbacks := [ call { ";" call } [ ";" ] ]
//   call      := name "(" [ arg { "," arg } ] ")"
//   name      := letter-or-"_" { letter | digit | "_" }
//   arg       := quoted | bare
//   quoted    := '"' { any character but '"' and '\' | "\" any character } '"'
//   bare      := one or more characters other than  , ; ( ) "  with the
//                blanks around them dropped (blanks inside are kept)
//
// An empty or blank string is an empty list.  The parentheses are never
// optional: "quitting" alone is an error, "quitting()" a call without
// arguments.  A quoted argument keeps commas, blanks, parentheses and
// semicolons; a backslash in it takes the next character as it is.
#ifndef XMT_CALLBACK_PARSE_H
#define XMT_CALLBACK_PARSE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xmt::detail {

struct ProcedureCall {
    std::string name;
    std::vector<std::string> args;  // as written, quotes and escapes resolved
};

struct CallbackParse {
    bool ok = false;
    std::vector<ProcedureCall> calls;  // empty unless ok
    std::size_t error_offset = 0;      // where parsing stopped, when !ok
    std::string error;                 // what was expected there, when !ok
};

CallbackParse parse_callbacks(std::string_view text);

}  // namespace xmt::detail

#endif
