// The orderly stop.
#include "monitor.h"

#include <cstdlib>

void quit_monitor(Widget, XtPointer, XtPointer) noexcept {
    // The input source is gone already when the device's stream has ended.
    if (status_input) XtRemoveInput(status_input);
    std::fclose(status_file);
    std::free(line_buf1);
    std::free(line_buf2);
    std::free(line_buf3);
    std::free(line_buf4);
    std::free(line_buf5);
    std::free(line_buf6);
    std::exit(0);
}
