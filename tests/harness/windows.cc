// Window queries: see windows.h.
#include "harness/windows.h"

#include "harness/server.h"
#include "harness/wait.h"

#include <X11/Xutil.h>

namespace harness {
namespace {

// Returns 0, so Xlib neither prints the error nor exits.
int ignore_x_errors(Display *, XErrorEvent *) {
    return 0;
}

// Windows come and go while we look: ignore errors from vanished ones.
struct XErrorsIgnored {
    XErrorHandler old;
    Display *d;
    explicit XErrorsIgnored(Display *dpy) : old(XSetErrorHandler(ignore_x_errors)), d(dpy) {}
    // XSync first, so that errors from requests still queued reach the ignoring handler and not
    // the one being restored.
    ~XErrorsIgnored() {
        XSync(d, False);
        XSetErrorHandler(old);
    }
};

// Searches depth first and returns the first viewable window whose WM_NAME equals name exactly. A
// matching window that is not viewable is still searched below. It returns 0 when nothing matches
// or XQueryTree fails.
Window search(Display *d, Window w, const std::string &name) {
    XWindowAttributes a;
    char *wm_name = nullptr;
    if (XFetchName(d, w, &wm_name) && wm_name) {
        bool match = name == wm_name;
        XFree(wm_name);
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = search(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}

// Preorder: each child comes before its descendants. window_info installs a nested guard, which
// restores the ignoring handler it found.
void collect(Display *d, Window w, std::vector<WindowInfo> &out) {
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(window_info(kids[i]));
        collect(d, kids[i], out);
    }
    if (kids) XFree(kids);
}

}  // namespace

Window find_window(const std::string &name) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    return search(d, DefaultRootWindow(d), name);
}

// Returns 0 if no such window appears before the timeout.
Window wait_for_window(const std::string &name, std::chrono::milliseconds timeout) {
    Window w = 0;
    wait_until([&] { return (w = find_window(name)) != 0; }, timeout);
    return w;
}

WindowInfo window_info(Window w) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    WindowInfo info;
    info.id = w;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return info;
    Window child;
    // The window's origin in root coordinates, so x and y are absolute even for a window that mwm
    // has reparented.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &info.x, &info.y, &child);
    info.width = a.width;
    info.height = a.height;
    info.viewable = a.map_state == IsViewable;
    char *wm_name = nullptr;
    if (XFetchName(d, w, &wm_name) && wm_name) {
        info.name = wm_name;
        XFree(wm_name);
    }
    return info;
}

std::vector<WindowInfo> window_tree(Window w) {
    Display *d = test_display();
    XErrorsIgnored guard(d);
    std::vector<WindowInfo> out;
    collect(d, w, out);
    return out;
}

// Sends the WM_PROTOCOLS / WM_DELETE_WINDOW client message that a window manager sends to ask a
// client to close. XFlush sends it now, since nothing else would flush the connection.
void send_delete_window(Window w) {
    Display *d = test_display();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

bool has_delete_protocol(Window w) {
    Display *d = test_display();
    Atom *protocols = nullptr;
    int n = 0;
    bool found = false;
    if (XGetWMProtocols(d, w, &protocols, &n)) {
        Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
        for (int i = 0; i < n; ++i) found = found || protocols[i] == del;
        XFree(protocols);
    }
    return found;
}

// XSync first, so that requests already sent have been handled by the server. ~0UL on failure can
// never equal a value masked to 24 bits.
unsigned long root_pixel(int x, int y) {
    Display *d = test_display();
    XSync(d, False);
    XImage *img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0UL;
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    // A 24-bit TrueColor visual: the pixel is 0xRRGGBB already.
    return p & 0xffffff;
}

}  // namespace harness
