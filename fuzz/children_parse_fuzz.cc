// Feeds arbitrary text to the "xmtChildren" parser and checks what it
// returns: declarations in text order, none overlapping, each span inside
// the text, errors inside their declaration, and well-formed ones made of
// words only.
#include "create/children_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool is_word(std::string_view w) {
    if (w.empty()) return false;
    for (char c : w)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::size_t last_end = 0;
    for (const auto &d : xmt::children::parse_children(text)) {
        check(d.begin >= last_end && d.begin < d.end && d.end <= text.size());
        last_end = d.end;
        if (d.ok()) {
            check(text[d.end - 1] == ';');
            check(is_word(d.type) && !d.names.empty());
            for (auto n : d.names)
                check(is_word(n) && n.data() >= text.data() + d.begin && n.data() + n.size() <= text.data() + d.end);
        } else {
            check(d.error_at >= d.begin && d.error_at <= d.end && d.names.empty());
        }
    }
    return 0;
}
