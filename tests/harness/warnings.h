// Picking toolkit warnings out of harness::XtApp's caught list.
#ifndef KORVALENE_TEST_WARNINGS_H
#define KORVALENE_TEST_WARNINGS_H

#include <string>
#include <vector>

namespace harness {

// The warnings that are not libXt's notice, printed before a message with
// parameters when the process runs as root, that it will not fill them in.
// harness::XtApp fills them in itself, so the notice comes only from a
// handler that a test installed.
std::vector<std::string> real_warnings(const std::vector<std::string> &caught);

// String-conversion warnings (XtDisplayStringConversionWarning's
// "Cannot convert string ..."): their number, and whether each names
// `type`.
struct ConversionWarnings {
    size_t count = 0;
    bool all_name_type = true;
};
ConversionWarnings conversion_warnings(const std::vector<std::string> &caught, const std::string &type);

}  // namespace harness

#endif
