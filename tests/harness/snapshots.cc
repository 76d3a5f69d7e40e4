/*
 * Builds one six-line status snapshot as text, with slots 0 and 1 taken from the arguments and
 * every other slot filled with a fixed placeholder token.
 */
#include "snapshots.h"

namespace harness {

std::string snapshot(const Slot &s0, const Slot &s1) {
    // Example: line("drmap:\t", "0", "0", "-1", 62) gives "drmap:\t0 0 " followed by 62 copies of
    // "-1 " and a newline.
    auto line = [](const char *label, const std::string &a, const std::string &b, const char *rest, int n) {
        std::string l = std::string(label) + a + " " + b + " ";
        for (int i = 0; i < n; ++i) l += std::string(rest) + " ";
        return l + "\n";
    };
    return line("idmap:\t", s0.id, s1.id, "-", 62) +
           line("chmap:\t", std::to_string(s0.channel), std::to_string(s1.channel), "-1", 62) +
           line("drmap:\t", "0", "0", "-1", 62) +
           line("usage:\t", std::to_string(s0.usage), std::to_string(s1.usage), "0", 62) +
           line("flags:\t", "0", "?", "?", 30) + line("phone:\t", s0.number, s1.number, "???", 62);
}

}  // namespace harness
