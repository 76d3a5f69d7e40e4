// The String-to-Pixmap and String-to-Bitmap converters: images read from
// XPM and XBM files found by name.
//
// Finding a file for a name N:
//   - a name containing "/" is the file's path (relative to the working
//     directory unless it starts with "/");
//   - otherwise the pixmap converter searches with XtResolvePathname, type
//     "pixmaps", in $XPMLANGPATH when set and else in the X Toolkit's
//     default path ($XFILESEARCHPATH and the built-in one), first with no
//     suffix and then with ".xpm"; when that finds nothing it tries the
//     bitmap search below and reads the XBM file as a pixmap;
//   - the bitmap converter searches the same way with type "bitmaps",
//     $XBMLANGPATH and the suffix ".xbm", and last in
//     /usr/include/X11/bitmaps.
// In a search path, "%B" stands for the name as well as the usual "%N".
// A pixmap is made for the screen, colormap and depth of the widget whose
// resource is converted; an XBM file read as a pixmap is drawn in the
// screen's black on its white.  A name that finds no readable image gives
// the toolkit's conversion warning and the conversion fails.
#include <Xmt/Converters.h>
#include <Xmt/Xmt.h>

#include <X11/IntrinsicP.h>
#include <X11/StringDefs.h>
#include <X11/Xutil.h>
#include <Xm/Xm.h>
// Motif's own copy of the XPM reader (the Xpm names map to libXm's XmeXpm
// functions), so that no other library is loaded for it.
#include <Xm/XpmP.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "converter_support.h"
#include "xt_guard.h"

namespace xmt::detail {
namespace {

struct ImageKind {
    const char *type;  // the %T of the search path
    const char *env;   // the variable that replaces the default path
    const char *suffix;
    const char *fallback;  // a last path, or nullptr
};

constexpr ImageKind kPixmaps{"pixmaps", "XPMLANGPATH", ".xpm", nullptr};
constexpr ImageKind kBitmaps{"bitmaps", "XBMLANGPATH", ".xbm", "/usr/include/X11/%T/%N%S"};

bool readable_file(const char *path) {
    struct stat st;
    return access(path, R_OK) == 0 && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

std::string resolve(Display *dpy, const ImageKind &kind, const char *path, const char *name, const char *suffix) {
    SubstitutionRec subs[] = {{'B', const_cast<char *>(name)}};
    String found = XtResolvePathname(dpy, kind.type, name, suffix, path, subs, 1, nullptr);
    std::string result = found ? found : "";
    XtFree(const_cast<char *>(found));
    return result;
}

std::string find_file(Display *dpy, const ImageKind &kind, const char *name) {
    if (!*name) return {};
    if (std::strchr(name, '/')) return readable_file(name) ? name : std::string();
    const char *path = std::getenv(kind.env);
    if (path && !*path) path = nullptr;
    for (const char *suffix : {static_cast<const char *>(nullptr), kind.suffix}) {
        std::string f = resolve(dpy, kind, path, name, suffix);
        if (!f.empty()) return f;
    }
    if (kind.fallback) {
        for (const char *suffix : {static_cast<const char *>(nullptr), kind.suffix}) {
            std::string f = resolve(dpy, kind, kind.fallback, name, suffix);
            if (!f.empty()) return f;
        }
    }
    return {};
}

Pixmap read_bitmap(Display *dpy, Screen *screen, const std::string &file) {
    unsigned width = 0, height = 0;
    int hot_x = 0, hot_y = 0;
    Pixmap bitmap = None;
    if (XReadBitmapFile(dpy, RootWindowOfScreen(screen), file.c_str(), &width, &height, &bitmap, &hot_x, &hot_y) !=
        BitmapSuccess)
        return None;
    return bitmap;
}

Visual *visual_of_depth(Screen *screen, int depth) {
    if (depth == DefaultDepthOfScreen(screen)) return DefaultVisualOfScreen(screen);
    XVisualInfo info;
    for (int cls : {TrueColor, PseudoColor, StaticGray, GrayScale, StaticColor, DirectColor})
        if (XMatchVisualInfo(DisplayOfScreen(screen), XScreenNumberOfScreen(screen), depth, cls, &info))
            return info.visual;
    return DefaultVisualOfScreen(screen);
}

Pixmap read_xpm(Display *dpy, Screen *screen, Colormap colormap, int depth, const std::string &file) {
    XpmAttributes attrs{};
    attrs.valuemask = XpmVisual | XpmColormap | XpmDepth;
    attrs.visual = visual_of_depth(screen, depth);
    attrs.colormap = colormap;
    attrs.depth = static_cast<unsigned>(depth);
    Pixmap pixmap = None, mask = None;
    int status =
        XpmReadFileToPixmap(dpy, RootWindowOfScreen(screen), const_cast<char *>(file.c_str()), &pixmap, &mask, &attrs);
    if (mask != None) XFreePixmap(dpy, mask);
    if (status >= XpmSuccess) XpmFreeAttributes(&attrs);  // XpmColorError and the like still give an image
    return status >= XpmSuccess ? pixmap : None;
}

// A bitmap drawn into a pixmap of `depth`, black on white.
Pixmap bitmap_to_pixmap(Display *dpy, Screen *screen, int depth, Pixmap bitmap) {
    Window root;
    int x, y;
    unsigned width, height, border, bitmap_depth;
    XGetGeometry(dpy, bitmap, &root, &x, &y, &width, &height, &border, &bitmap_depth);
    Pixmap pixmap = XCreatePixmap(dpy, RootWindowOfScreen(screen), width, height, static_cast<unsigned>(depth));
    XGCValues v;
    v.foreground = BlackPixelOfScreen(screen);
    v.background = WhitePixelOfScreen(screen);
    GC gc = XCreateGC(dpy, pixmap, GCForeground | GCBackground, &v);
    XCopyPlane(dpy, bitmap, pixmap, gc, 0, 0, width, height, 0, 0, 1);
    XFreeGC(dpy, gc);
    return pixmap;
}

template <typename T>
T arg_value(const XrmValue &v) {
    T t{};
    std::memcpy(&t, v.addr, v.size < sizeof t ? v.size : sizeof t);
    return t;
}

Boolean conversion_args(Display *dpy, const char *converter, Cardinal want, const Cardinal *num_args) {
    if (*num_args == want) return True;
    XtAppWarningMsg(XtDisplayToApplicationContext(dpy), "wrongParameters", converter, "XtToolkitError",
                    "String to pixmap conversion needs the widget's screen, colormap and depth", nullptr, nullptr);
    return False;
}

void free_pixmap(XtAppContext, XrmValue *to, XtPointer, XrmValue *args, Cardinal *) noexcept {
    xt_guard("freePixmap", [&] {
        Screen *screen = arg_value<Screen *>(args[0]);
        XFreePixmap(DisplayOfScreen(screen), *reinterpret_cast<Pixmap *>(to->addr));
    });
}

// The screen, colormap and depth of the widget (for a gadget, of its
// nearest widget ancestor).
XtConvertArgRec image_args[] = {
    {XtWidgetBaseOffset, reinterpret_cast<XtPointer>(offsetof(WidgetRec, core.screen)), sizeof(Screen *)},
    {XtWidgetBaseOffset, reinterpret_cast<XtPointer>(offsetof(WidgetRec, core.colormap)), sizeof(Colormap)},
    {XtWidgetBaseOffset, reinterpret_cast<XtPointer>(offsetof(WidgetRec, core.depth)), sizeof(Cardinal)},
};

const char *const kPixmapTypes[] = {XtRPixmap,       XmRPrimForegroundPixmap, XmRManForegroundPixmap,
                                    XmRGadgetPixmap, XmRLargeIconPixmap,      XmRSmallIconPixmap,
                                    XmRDynamicPixmap};

}  // namespace
}  // namespace xmt::detail

namespace {

// The end of both converters: the toolkit's warning for a name that gave
// nothing, else the pixmap stored by the new-style buffer rules.
Boolean finish(Display *dpy, const char *name, const char *type, Pixmap result, XrmValue *to, Pixmap &storage) {
    if (result == None) {
        xmt::detail::conversion_warning(dpy, name, type);
        return False;
    }
    if (!xmt::detail::store_result(to, storage, result)) {
        XFreePixmap(dpy, result);
        return False;
    }
    return True;
}

}  // namespace

extern "C" Boolean XmtConvertStringToPixmap(Display *dpy, XrmValue *args, Cardinal *num_args, XrmValue *from,
                                            XrmValue *to, XtPointer *) noexcept {
    using namespace xmt::detail;
    return xmt::xt_guard("XmtConvertStringToPixmap", Boolean(False), [&]() -> Boolean {
        if (!conversion_args(dpy, "XmtConvertStringToPixmap", 3, num_args)) return False;
        Screen *screen = arg_value<Screen *>(args[0]);
        Colormap colormap = arg_value<Colormap>(args[1]);
        int depth = static_cast<int>(arg_value<Cardinal>(args[2]));
        const char *name = from->addr ? reinterpret_cast<const char *>(from->addr) : "";

        Pixmap result = None;
        std::string file = find_file(dpy, kPixmaps, name);
        if (!file.empty()) result = read_xpm(dpy, screen, colormap, depth, file);
        if (result == None) {
            // An XBM file, found where XPM files are or where bitmaps are.
            if (file.empty()) file = find_file(dpy, kBitmaps, name);
            if (!file.empty()) {
                Pixmap bitmap = read_bitmap(dpy, screen, file);
                if (bitmap != None) {
                    result = bitmap_to_pixmap(dpy, screen, depth, bitmap);
                    XFreePixmap(dpy, bitmap);
                }
            }
        }
        static Pixmap storage;
        return finish(dpy, name, XtRPixmap, result, to, storage);
    });
}

extern "C" Boolean XmtConvertStringToBitmap(Display *dpy, XrmValue *args, Cardinal *num_args, XrmValue *from,
                                            XrmValue *to, XtPointer *) noexcept {
    using namespace xmt::detail;
    return xmt::xt_guard("XmtConvertStringToBitmap", Boolean(False), [&]() -> Boolean {
        if (!conversion_args(dpy, "XmtConvertStringToBitmap", 3, num_args)) return False;
        Screen *screen = arg_value<Screen *>(args[0]);
        const char *name = from->addr ? reinterpret_cast<const char *>(from->addr) : "";

        Pixmap result = None;
        std::string file = find_file(dpy, kBitmaps, name);
        if (!file.empty()) result = read_bitmap(dpy, screen, file);
        static Pixmap storage;
        return finish(dpy, name, XtRBitmap, result, to, storage);
    });
}

extern "C" void XmtRegisterPixmapConverter(void) {
    using namespace xmt::detail;
    ensure_motif_converters();
    for (const char *type : kPixmapTypes)
        XtSetTypeConverter(XtRString, type, XmtConvertStringToPixmap, image_args, XtNumber(image_args),
                           XtCacheByDisplay, free_pixmap);
}

extern "C" void XmtRegisterBitmapConverter(void) {
    using namespace xmt::detail;
    ensure_motif_converters();
    // The same arguments as the pixmap converter, so that both share one
    // description; only the screen is used.
    XtSetTypeConverter(XtRString, XtRBitmap, XmtConvertStringToBitmap, image_args, XtNumber(image_args),
                       XtCacheByDisplay, free_pixmap);
}
