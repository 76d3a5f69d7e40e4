// Feeds arbitrary bytes to the layout-string parser and the error text, and
// checks what the widget relies on: offsets inside the string, the
// offending text within its bound, an error line for every failure.
#include "layout/layout_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check_offsets(const std::vector<xmt::layout::Node> &items, std::size_t size) {
    for (const auto &n : items) {
        if (n.offset >= size) std::abort();
        check_offsets(n.items, size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const xmt::layout::ParseResult r = xmt::layout::parse_layout(text);
    check_offsets(r.items, size);
    const std::string line = xmt::layout::describe_error(r);
    if (r.ok != line.empty()) std::abort();
    if (!r.ok &&
        (r.error_offset > size || r.near.size() > 40 || r.message.empty() || line.find('\n') != std::string::npos))
        std::abort();
    return 0;
}
