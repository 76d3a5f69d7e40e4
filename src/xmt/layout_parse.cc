// Placeholder: the parser lands with the layout-string work.
#include "layout_parse.h"

namespace xmt::layout {

ParseResult parse_layout(std::string_view) { return {}; }
std::string describe_error(const ParseResult &) { return {}; }

}  // namespace xmt::layout
