// Feeds arbitrary text to the "@"-escape reader behind XmtCreateXmString
// and the String-to-XmString converter.  Run with -detect_leaks=0 and
// ASAN_OPTIONS=detect_leaks=0: libXm itself loses memory on compound
// strings with line breaks (XmStringCreateLtoR alone shows it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    bool bad = false;
    XmString s = xmt::detail::create_xmstring(std::string_view(reinterpret_cast<const char *>(data), size), bad);
    if (!s) __builtin_trap();
    XmStringFree(s);
    return 0;
}
