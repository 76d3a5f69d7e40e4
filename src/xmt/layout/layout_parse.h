// The layout-string parser: string in, tree out (layout_tree.h).  No X.
// The grammar is written down in docs/layout-grammar.md.
#ifndef XMT_LAYOUT_PARSE_H
#define XMT_LAYOUT_PARSE_H

#include "layout_tree.h"

#include <string_view>

namespace xmt::layout {

ParseResult parse_layout(std::string_view text);

// One line for a warning: "syntax error at offset N (message): near "..."".
std::string describe_error(const ParseResult &result);

}  // namespace xmt::layout

#endif
