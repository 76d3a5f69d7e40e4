// The status device and its read input source.
#include "monitor.h"

#include <fcntl.h>

#include <cstdlib>

void open_status_device(XtAppContext app) {
    status_file = std::fopen(kStatusDevice, "r");
    if (!status_file) {
        std::perror(kStatusDevice);
        std::exit(1);
    }
    watch_status_file(app);
}

void watch_status_file(XtAppContext app) {
    // The reader never waits: it takes what has arrived and keeps the rest
    // of a snapshot for a later readable event.
    int fd = fileno(status_file);
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    status_input = XtAppAddInput(app, fd, reinterpret_cast<XtPointer>(XtInputReadMask), on_status_readable, nullptr);
}
