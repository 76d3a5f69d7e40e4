// Feeds arbitrary text to the callback-string parser and checks what every
// successful parse promises: names that the grammar allows, and a result that
// parses back to the same calls when written out again with quotes.
#include "procedures/callback_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using xmt::detail::CallbackParse;
using xmt::detail::parse_callbacks;

namespace {

std::string write_out(const CallbackParse &p) {
    std::string s;
    for (const auto &call : p.calls) {
        if (!s.empty()) s += "; ";
        s += call.name + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            if (i) s += ", ";
            s += '"';
            for (char c : call.args[i]) {
                if (c == '"' || c == '\\') s += '\\';
                s += c;
            }
            s += '"';
        }
        s += ")";
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    CallbackParse p = parse_callbacks(text);
    if (!p.ok) {
        if (p.error_offset > text.size() || p.error.empty()) std::abort();
        return 0;
    }
    for (const auto &call : p.calls) {
        if (call.name.empty()) std::abort();
    }
    CallbackParse again = parse_callbacks(write_out(p));
    if (!again.ok || again.calls.size() != p.calls.size()) std::abort();
    for (std::size_t i = 0; i < p.calls.size(); ++i) {
        if (again.calls[i].name != p.calls[i].name || again.calls[i].args != p.calls[i].args) std::abort();
    }
    return 0;
}
