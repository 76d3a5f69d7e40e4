// The test process's own X server (Xvfb) and window manager (mwm).
//
// Every test process that asks for a display gets an Xvfb of its own,
// started with -displayfd on a free display and stopped by process id when
// the process exits.  The caller's DISPLAY is never used or changed:
// in-process code opens x_display() explicitly, and child processes get
// DISPLAY in their own environment only.
#ifndef KORVALENE_TEST_SERVER_H
#define KORVALENE_TEST_SERVER_H

#include <X11/Xlib.h>

#include <string>

namespace harness {

struct ServerOptions {
    int width = 1280;
    int height = 1024;
    int depth = 24;
    int dpi = 96;  // 1280x1024 at 96 dpi: 339x271 mm, 3 pixels per mm by the integer rule
};

// The display name (":N") of this process's Xvfb, started on first use with
// `options`.  Asking again with other options is a test error.
const std::string &x_display(const ServerOptions &options = {});

// The display of the server as it runs (started with default options if
// none runs yet): what the harness itself connects to, since a test may
// have asked for other options first.
const std::string &running_display();

// Starts mwm on the display (once per process) and waits until it manages
// windows.  Killed with SIGKILL at exit (mwm ignores SIGTERM).
void start_window_manager();

// A connection of the test's own to the display, opened on first use.
Display *test_display();

}  // namespace harness

#endif
