// The String-to-Pixmap and String-to-Bitmap converters: XPM and XBM files
// found by path or through the search-path variables.
#include "harness/harness.h"

#include <X11/StringDefs.h>
#include <Xm/Label.h>
#include <Xmt/Converters.h>
#include <Xmt/SetValue.h>
#include <Xmt/Xmt.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "harness/warnings.h"

namespace {

// 8x4, pixels (0,0) and (7,3) set.
const char kDotsXbm[] =
    "#define dots_width 8\n"
    "#define dots_height 4\n"
    "static unsigned char dots_bits[] = {\n"
    "   0x01, 0x00, 0x00, 0x80};\n";

// 3x2: red green blue / blue green red.
const char kStripesXpm[] =
    "/* XPM */\n"
    "static char *stripes[] = {\n"
    "\"3 2 3 1\",\n"
    "\"r c #FF0000\",\n"
    "\"g c #00FF00\",\n"
    "\"b c #0000FF\",\n"
    "\"rgb\",\n"
    "\"bgr\"};\n";

struct Geometry {
    unsigned width = 0, height = 0, depth = 0;
    bool operator==(const Geometry &o) const { return width == o.width && height == o.height && depth == o.depth; }
};

std::ostream &operator<<(std::ostream &os, const Geometry &g) {
    return os << g.width << "x" << g.height << "x" << g.depth;
}

class PixmapConverter : public ::testing::Test {
protected:
    void SetUp() override {
        // The three files are written into the temporary directory before each test. broken.xpm
        // holds text that is not an image.
        dir.write("dots.xbm", kDotsXbm);
        dir.write("stripes.xpm", kStripesXpm);
        dir.write("broken.xpm", "this is no image\n");
        XmtRegisterPixmapConverter();
        XmtRegisterBitmapConverter();
        label = XtCreateManagedWidget("label", xmLabelWidgetClass, app.shell(), nullptr, 0);
        // Keeps the label's depth so the tests can tell a pixmap of the widget's depth from a
        // one-plane bitmap.
        XtVaGetValues(label, XmNdepth, &depth, nullptr);
        app.clear_warnings();
    }

    // Converts `name` to `type` for the label; None when it fails.
    Pixmap convert(const std::string &name, const char *type) {
        // The source size counts the terminating NUL along with the characters of the name.
        XrmValue from{static_cast<unsigned>(name.size() + 1), const_cast<XPointer>(name.c_str())};
        Pixmap p = None;
        // The destination points at p with the size of a Pixmap, so a successful XtConvertAndStore
        // writes the result straight into p.
        XrmValue to{sizeof p, reinterpret_cast<XPointer>(&p)};
        return XtConvertAndStore(label, XtRString, &from, type, &to) ? p : None;
    }

    Geometry geometry(Pixmap p) {
        Window root;
        int x, y;
        unsigned border;
        Geometry g;
        XGetGeometry(app.display(), p, &root, &x, &y, &g.width, &g.height, &border, &g.depth);
        return g;
    }

    // The pixel at (x, y) of `p`: 0/1 for a bitmap, 0xRRGGBB otherwise.
    unsigned long pixel(Pixmap p, int x, int y) {
        Geometry g = geometry(p);
        // Reads a single pixel. XYPixmap is used for a depth-1 bitmap, so XGetPixel yields 0 or 1.
        // ZPixmap is used for deeper pixmaps, whose value is a colormap pixel.
        XImage *img = XGetImage(app.display(), p, x, y, 1, 1, AllPlanes, g.depth == 1 ? XYPixmap : ZPixmap);
        unsigned long v = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if (g.depth == 1) return v;
        XColor c{};
        c.pixel = v;
        XQueryColor(app.display(), DefaultColormap(app.display(), DefaultScreen(app.display())), &c);
        // Keeps the high byte of each 16-bit channel. For example, a pure red pixel queries as red
        // 0xFFFF and the others 0, which gives 0xFF0000.
        return ((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8);
    }

    harness::TempDir dir;
    harness::XtApp app;
    Widget label = nullptr;
    unsigned depth = 0;
};

TEST_F(PixmapConverter, BitmapIsFoundByPathOrSearchPath) {
    struct Case {
        const char *search_path;  // XBMLANGPATH below the directory, or nullptr
        std::string name;
    };
    // The first case finds the file by its full path with XBMLANGPATH unset. The others find it
    // through a search path under the directory, with the name bare or with its suffix.
    const Case cases[] = {
        {nullptr, dir.file("dots.xbm")},
        {"%N%S", "dots"},  // the suffix is tried when the bare name is missing
        {"%N%S", "dots.xbm"},
        {"%B", "dots.xbm"},
    };
    for (const Case &c : cases) {
        // The environment is shared by the whole process, so each case sets or removes the
        // variable that the previous case left.
        if (c.search_path)
            setenv("XBMLANGPATH", dir.file(c.search_path).c_str(), 1);
        else
            unsetenv("XBMLANGPATH");
        Pixmap p = convert(c.name, XtRBitmap);
        ASSERT_NE(p, None) << c.name << " with " << (c.search_path ? c.search_path : "no path")
                           << ::testing::PrintToString(app.warnings());
        // A Bitmap always has depth 1, whatever the depth of the label. The checks below test the
        // two set pixels named above the XBM text and the clear pixel next to the first one.
        EXPECT_EQ(geometry(p), (Geometry{8, 4, 1}));
        EXPECT_EQ(pixel(p, 0, 0), 1u);
        EXPECT_EQ(pixel(p, 1, 0), 0u);
        EXPECT_EQ(pixel(p, 7, 3), 1u);
    }
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(PixmapConverter, XpmFileBecomesAPixmapOfTheWidgetsDepth) {
    // "stripes" has no suffix, so it can only be found through the search path in XPMLANGPATH.
    setenv("XPMLANGPATH", dir.file("%N%S").c_str(), 1);
    Pixmap p = convert("stripes", XtRPixmap);
    ASSERT_NE(p, None);
    // Unlike a Bitmap, the XPM comes back at the label's depth.
    EXPECT_EQ(geometry(p), (Geometry{3, 2, depth}));
    // The expected colours follow the XPM's colour table: the first row is r g b and the second
    // row is b g r.
    EXPECT_EQ(pixel(p, 0, 0), 0xff0000u);
    EXPECT_EQ(pixel(p, 1, 0), 0x00ff00u);
    EXPECT_EQ(pixel(p, 0, 1), 0x0000ffu);
    EXPECT_EQ(pixel(p, 2, 1), 0xff0000u);
}

TEST_F(PixmapConverter, XbmFileAsAPixmapIsBlackOnWhite) {
    // XPMLANGPATH names a directory that does not exist, so no XPM is found. The XBM is then
    // reached through XBMLANGPATH, and its set bits come out black and its clear bits white.
    setenv("XPMLANGPATH", dir.file("nowhere/%N%S").c_str(), 1);
    setenv("XBMLANGPATH", dir.file("%N%S").c_str(), 1);
    Pixmap p = convert("dots", XtRPixmap);
    ASSERT_NE(p, None);
    EXPECT_EQ(geometry(p), (Geometry{8, 4, depth}));
    EXPECT_EQ(pixel(p, 0, 0), 0x000000u);
    EXPECT_EQ(pixel(p, 1, 0), 0xffffffu);
}

TEST_F(PixmapConverter, ServesTheSevenPixmapTypes) {
    // The X Toolkit Pixmap type and six Motif pixmap types. Each one must be served by the same
    // registered converter and give the same 3x2 pixmap.
    const char *types[] = {XtRPixmap,          XmRPrimForegroundPixmap, XmRManForegroundPixmap, XmRGadgetPixmap,
                           XmRLargeIconPixmap, XmRSmallIconPixmap,      XmRDynamicPixmap};
    setenv("XPMLANGPATH", dir.file("%N%S").c_str(), 1);
    for (const char *type : types) {
        Pixmap p = convert("stripes", type);
        ASSERT_NE(p, None) << type;
        EXPECT_EQ(geometry(p), (Geometry{3, 2, depth})) << type;
    }
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(PixmapConverter, LabelPixmapSetFromAName) {
    setenv("XPMLANGPATH", dir.file("%N%S").c_str(), 1);
    XtVaSetValues(label, XmNlabelType, XmPIXMAP, nullptr);
    // labelType is set to XmPIXMAP first. XmtSetValue then turns the name into a pixmap through
    // the converter for the resource's type.
    XmtSetValue(label, XmNlabelPixmap, "stripes");
    Pixmap p = None;
    XtVaGetValues(label, XmNlabelPixmap, &p, nullptr);
    // XmUNSPECIFIED_PIXMAP here would mean the resource was never set.
    ASSERT_NE(p, XmUNSPECIFIED_PIXMAP);
    EXPECT_EQ(geometry(p), (Geometry{3, 2, depth}));
    EXPECT_TRUE(harness::real_warnings(app.warnings()).empty()) << app.warnings().front();
}

TEST_F(PixmapConverter, MissingOrBrokenFileWarnsAndFails) {
    setenv("XPMLANGPATH", dir.file("%N%S").c_str(), 1);
    setenv("XBMLANGPATH", dir.file("%N%S").c_str(), 1);
    struct Case {
        std::string name;
        const char *type;
    };
    // The cases are: a name found in neither path, a file that is not an image, an XPM asked for
    // as a bitmap, an absent absolute path, a directory, and an empty name.
    const Case cases[] = {
        {"nothing", XtRPixmap},
        {"nothing", XtRBitmap},
        {"broken", XtRPixmap},
        {"broken.xpm", XtRBitmap},
        {dir.file("absent.xbm"), XtRBitmap},
        {dir.path(), XtRPixmap},  // a directory is not an image
        {"", XtRPixmap},
    };
    for (const Case &c : cases) {
        // Warnings are cleared for each case so the count below belongs to this case alone.
        app.clear_warnings();
        EXPECT_EQ(convert(c.name, c.type), static_cast<Pixmap>(None)) << c.name << " to " << c.type;
        harness::ConversionWarnings cw = harness::conversion_warnings(app.warnings(), c.type);
        // Each failed conversion must produce exactly one conversion warning for the requested
        // type.
        EXPECT_EQ(cw.count, 1u) << c.name << " to " << c.type << ": " << ::testing::PrintToString(app.warnings());
        EXPECT_TRUE(cw.all_name_type) << ::testing::PrintToString(app.warnings());
    }
}

}  // namespace
