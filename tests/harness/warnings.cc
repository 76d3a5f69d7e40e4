/*
 * Filters the warnings that a harness XtApp collected. It drops libXt's notice about parameters it
 * will not fill in, then counts the string-conversion warnings and checks whether each names one
 * resource type.
 */
#include "harness/warnings.h"

namespace harness {

std::vector<std::string> real_warnings(const std::vector<std::string> &caught) {
    std::vector<std::string> out;
    for (const auto &w : caught)
        if (w.find("cannot be safely formatted") == std::string::npos) out.push_back(w);
    return out;
}

ConversionWarnings conversion_warnings(const std::vector<std::string> &caught, const std::string &type) {
    ConversionWarnings r;
    for (const auto &w : real_warnings(caught)) {
        // rfind starting at 0 is a prefix test.
        if (w.rfind("Cannot convert string", 0) != 0) continue;
        ++r.count;
        if (w.find("to type " + type) == std::string::npos) r.all_name_type = false;
    }
    return r;
}

}  // namespace harness
