// Windows on the harness display, seen from outside (as xwininfo would),
// through the test's own connection.
#ifndef KORVALENE_TEST_WINDOWS_H
#define KORVALENE_TEST_WINDOWS_H

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

namespace harness {

struct WindowInfo {
    Window id = 0;
    std::string name;
    int x = 0, y = 0;  // relative to the root
    int width = 0, height = 0;
    bool viewable = false;
};

// The first viewable top-level (WM_NAME) window of that name, 0 if none.
Window find_window(const std::string &name);
Window wait_for_window(const std::string &name, std::chrono::milliseconds timeout = std::chrono::seconds(10));
WindowInfo window_info(Window w);
// All descendants of `w`, depth first, with root-relative geometry.
std::vector<WindowInfo> window_tree(Window w);
// What a window manager sends when the user closes window `w`: a
// WM_PROTOCOLS client message with WM_DELETE_WINDOW.
void send_delete_window(Window w);
// Whether WM_DELETE_WINDOW is among the WM_PROTOCOLS of window `w`.
bool has_delete_protocol(Window w);
// Pixel at root coordinates (x, y) as 0xRRGGBB.
unsigned long root_pixel(int x, int y);

}  // namespace harness

#endif
