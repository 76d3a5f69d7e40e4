// The six snapshot line buffers, allocated once at start-up.
#include "monitor.h"

#include <cstdlib>

void alloc_line_buffers(XtAppContext app) {
    char **const bufs[] = {&line_buf1, &line_buf2, &line_buf3, &line_buf4, &line_buf5, &line_buf6};
    for (char **buf : bufs) {
        *buf = static_cast<char *>(std::malloc(kLineBufferSize));
        if (!*buf) std::exit(1);
        // An empty line until a read fills it: nothing stale is ever parsed.
        (*buf)[0] = '\0';
    }
    open_status_device(app);
}
