// The status device and its read input source.
#include "monitor.h"

#include <cstdlib>

void open_status_device(XtAppContext app) {
    status_file = std::fopen(kStatusDevice, "r");
    if (!status_file) {
        std::perror(kStatusDevice);
        std::exit(1);
    }
    status_input = XtAppAddInput(app, fileno(status_file), reinterpret_cast<XtPointer>(XtInputReadMask),
                                 on_status_readable, nullptr);
}
