// The XmtLayout widget in-process, on the harness's Xvfb: geometry of the
// tool's window, held items, captions and frames, warnings, unit sizes and
// the resource tables.
#include "harness/harness.h"

#include "layout/layout_internal.h"

#include "fallback_resources.h"

#include <Xm/Label.h>
#include <Xmt/Layout.h>
#include <Xmt/LayoutG.h>
#include <Xmt/LayoutP.h>

#include <algorithm>
#include <map>
#include <iterator>
#include <sstream>

namespace {

namespace lay = xmt::layout;

const char *const kLabels[] = {"channel0", "line_stat0", "call_number0", "call_type0",
                               "channel1", "line_stat1", "call_number1", "call_type1"};
const char *const kCaptions[] = {"Kanal 0: ", "Status:", "Nummer:", "Typ:", "Kanal 1: ", "Status:", "Nummer:", "Typ:"};
const int kWidthMM[] = {20, 25, 50, 20};

// Trees as the parser gives them, built by hand.
lay::Node item(const char *name) {
    lay::Node n;
    n.kind = lay::NodeKind::Child;
    n.name = name;
    return n;
}

lay::Node box(lay::NodeKind kind, std::vector<lay::Node> items) {
    lay::Node n;
    n.kind = kind;
    n.items = std::move(items);
    return n;
}
lay::Node row(std::vector<lay::Node> items) {
    return box(lay::NodeKind::Row, std::move(items));
}
lay::Node col(std::vector<lay::Node> items) {
    return box(lay::NodeKind::Col, std::move(items));
}

// One of the window's items: 12 pt high, of its width in millimetres, in an
// etched-out box, with its caption.
lay::Node window_item(int index) {
    lay::Node n = item(kLabels[index]);
    lay::Constraints &c = n.constraints;
    c.height = {true, 12, lay::Unit::Points};
    c.width = {true, static_cast<double>(kWidthMM[index % 4]), lay::Unit::Millimeters};
    c.frame_type = lay::FrameType::Box;
    c.frame_line = lay::FrameLine::EtchedOut;
    c.has_caption = true;
    c.caption = kCaptions[index];
    return n;
}

// The window's layout: Row { Col { Row {...} Row {...} } }.
std::vector<lay::Node> window_tree() {
    std::vector<lay::Node> rows;
    for (int r = 0; r < 2; ++r) {
        std::vector<lay::Node> items;
        for (int i = 0; i < 4; ++i) items.push_back(window_item(r * 4 + i));
        rows.push_back(row(std::move(items)));
    }
    return {row({col(std::move(rows))})};
}

struct Geometry {
    int x, y, width, height;
};

Geometry geometry_of(Widget w) {
    Position x = 0, y = 0;
    Dimension wd = 0, ht = 0;
    XtVaGetValues(w, XmNx, &x, XmNy, &y, XmNwidth, &wd, XmNheight, &ht, nullptr);
    return {x, y, wd, ht};
}

// A layout named "layout" in the test shell, the font list of the tool.
struct Window {
    explicit Window(std::vector<std::string> lines = {}) : app(with_font(std::move(lines))) {}
    static std::vector<std::string> with_font(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "*FontList: 6x10=R,");
        return lines;
    }
    harness::XtApp app;
    Widget layout = nullptr;
    std::map<std::string, Widget> labels;

    Widget make_layout(ArgList args = nullptr, Cardinal n = 0) {
        layout = XtCreateManagedWidget("layout", xmtLayoutWidgetClass, app.shell(), args, n);
        return layout;
    }
    // Lays `tree` out in the layout's topbox, as a layout string would.
    void build(const std::vector<lay::Node> &tree) {
        xmt::detail::layout_build(layout, reinterpret_cast<XmtLayoutWidget>(layout)->layout.topbox, tree);
    }
    void make_labels(const std::vector<std::string> &names) {
        for (const auto &n : names)
            labels[n] = XtCreateManagedWidget(n.c_str(), xmLabelWidgetClass, layout, nullptr, 0);
    }
    Geometry at(const std::string &name) { return geometry_of(labels.at(name)); }
};

std::vector<std::string> names_in(const std::vector<int> &order) {
    std::vector<std::string> v;
    for (int i : order) v.push_back(kLabels[i]);
    return v;
}

// Where the labels must be for a given pixels-per-millimetre, relative to
// channel0: the captions are 6 px a character in 6x10, and each item is
// caption, 2 px caption margin, 4 px frame (2 thickness + 2 margin) on each
// side, the label; the row's items are 4 px apart.
void expect_window_geometry(Window &w, int ppmm) {
    const int height = static_cast<int>(12.0 / 72 * 25.4 * ppmm);
    const int caption_width[] = {9 * 6, 7 * 6, 7 * 6, 4 * 6};
    Geometry first = w.at("channel0");
    for (int r = 0; r < 2; ++r) {
        int x = first.x;
        for (int i = 0; i < 4; ++i) {
            const std::string name = kLabels[r * 4 + i];
            SCOPED_TRACE(name);
            Geometry g = w.at(name);
            EXPECT_EQ(g.width, kWidthMM[i] * ppmm);
            EXPECT_EQ(g.height, height);
            EXPECT_EQ(g.x, x);
            // Two rows, 8 px of frame plus 4 px of space apart.
            EXPECT_EQ(g.y, first.y + r * (height + 8 + 4));
            if (i < 3) x += g.width + 4 + 4 + caption_width[i + 1] + 2 + 4;
        }
    }
    EXPECT_EQ(first.x, 4 + caption_width[0] + 2 + 4);  // layout margin, caption, frame
    EXPECT_EQ(first.y, 4 + 4);
}

class LayoutCreationOrder : public ::testing::TestWithParam<std::vector<int>> {};

// Items named before their children exist take the children as they come:
// the window looks the same whatever the order of creation.
TEST_P(LayoutCreationOrder, LabelsTakeTheirItemsPlaces) {
    Window w;
    w.make_layout();
    w.build(window_tree());
    w.make_labels(names_in(GetParam()));
    w.app.realize_and_map();
    expect_window_geometry(w, 3);
    EXPECT_TRUE(w.app.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, LayoutCreationOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0},
                                           std::vector<int>{5, 0, 7, 2, 4, 1, 6, 3}));

// Children that exist before the layout names them are moved into place too.
TEST(Layout, ExistingChildrenAreMovedWhenTheTreeNamesThem) {
    Window w;
    w.make_layout();
    w.make_labels(names_in({3, 2, 1, 0, 7, 6, 5, 4}));
    w.build(window_tree());
    w.app.realize_and_map();
    expect_window_geometry(w, 3);
}

// Pixel check of the drawing: etched-out frame corners (light outside, dark
// inside) and caption ink left of each label.
TEST(Layout, DrawsEtchedOutFramesAndCaptions) {
    Window w;
    w.make_layout();
    w.build(window_tree());
    w.make_labels(names_in({0, 1, 2, 3, 4, 5, 6, 7}));
    w.app.realize_and_map();
    Display *d = w.app.display();
    Dimension lw = 0, lh = 0;
    XtVaGetValues(w.layout, XmNwidth, &lw, XmNheight, &lh, nullptr);
    XImage *img = XGetImage(d, XtWindow(w.layout), 0, 0, lw, lh, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    Pixel top = 0, bottom = 0, fg = 0, bg = 0;
    XtVaGetValues(w.layout, XmNtopShadowColor, &top, XmNbottomShadowColor, &bottom, XmNforeground, &fg, XmNbackground,
                  &bg, nullptr);
    for (const char *name : kLabels) {
        SCOPED_TRACE(name);
        Geometry g = w.at(name);
        const int fx = g.x - 4, fy = g.y - 4;  // the frame's outer corner
        EXPECT_EQ(XGetPixel(img, fx, fy), top);
        EXPECT_EQ(XGetPixel(img, fx + 1, fy + 1), bottom);
        EXPECT_EQ(XGetPixel(img, fx + g.width + 7, fy + g.height + 7), bottom);
        // Caption ink: some foreground pixels between the previous frame and
        // this one, within the row's height.
        int ink = 0;
        for (int x = fx - 2 - 24; x < fx - 2; ++x)
            for (int y = fy; y < fy + g.height + 8; ++y)
                if (x >= 0 && XGetPixel(img, x, y) == fg) ++ink;
        EXPECT_GT(ink, 10);
        EXPECT_EQ(XGetPixel(img, fx - 1, fy + 2), bg);  // the caption margin
    }
    XDestroyImage(img);
}

// The label setters change text and background at run time; a label's own
// geometry request must not move anything, since layoutWidth / layoutHeight
// fix its size.
TEST(Layout, LabelTextChangesMoveNothing) {
    Window w;
    w.make_layout();
    w.build(window_tree());
    w.make_labels(names_in({0, 1, 2, 3, 4, 5, 6, 7}));
    w.app.realize_and_map();
    std::map<std::string, Geometry> before;
    for (const char *n : kLabels) before[n] = w.at(n);
    Geometry layout_before = geometry_of(w.layout);
    for (const char *text : {"x", "a much longer text than fits in the label", ""}) {
        XmString s = XmStringCreateLocalized(const_cast<char *>(text));
        XtVaSetValues(w.labels["call_number0"], XmNlabelString, s, XtVaTypedArg, XmNbackground, XtRString, "yellow", 7,
                      nullptr);
        XmStringFree(s);
        w.app.process_pending();
        for (const char *n : kLabels) {
            Geometry g = w.at(n);
            EXPECT_EQ(g.x, before[n].x) << n << " " << text;
            EXPECT_EQ(g.y, before[n].y) << n << " " << text;
            EXPECT_EQ(g.width, before[n].width) << n << " " << text;
            EXPECT_EQ(g.height, before[n].height) << n << " " << text;
        }
        Geometry lg = geometry_of(w.layout);
        EXPECT_EQ(lg.width, layout_before.width);
        EXPECT_EQ(lg.height, layout_before.height);
    }
}

// A child without a fixed size gets what it asks for when the layout can
// grow: the layout grows around it and moves its neighbours.  When the
// shell will not let the layout grow, the child keeps its size.
TEST(Layout, UnfixedChildGrowsOnRequestWhenTheLayoutMay) {
    Window w;
    w.make_layout();
    w.build({row({item("a"), item("b")})});
    w.make_labels({"a", "b"});
    w.app.realize_and_map();
    Geometry a0 = w.at("a"), b0 = w.at("b"), l0 = geometry_of(w.layout);
    auto set_text = [&](const char *text) {
        XmString s = XmStringCreateLocalized(const_cast<char *>(text));
        XtVaSetValues(w.labels["a"], XmNlabelString, s, nullptr);
        XmStringFree(s);
        w.app.process_pending();
    };

    XtVaSetValues(w.app.shell(), XmNallowShellResize, False, nullptr);
    set_text("a longer text");
    EXPECT_EQ(w.at("a").width, a0.width);
    EXPECT_EQ(w.at("b").x, b0.x);
    EXPECT_EQ(w.at("b").width, b0.width);

    XtVaSetValues(w.app.shell(), XmNallowShellResize, True, nullptr);
    set_text("a much longer text");
    Geometry a1 = w.at("a"), b1 = w.at("b"), l1 = geometry_of(w.layout);
    EXPECT_GT(a1.width, a0.width);
    EXPECT_EQ(b1.x - b0.x, a1.width - a0.width);
    EXPECT_EQ(l1.width - l0.width, a1.width - a0.width);
    EXPECT_EQ(b1.width, b0.width);
}

// An item whose child never comes takes no room; a child that no item
// names goes to the end of topbox (below the string's rows).
TEST(Layout, MissingChildrenAndUnnamedChildren) {
    Window w;
    w.make_layout();
    w.build({row({item("a"), item("ghost"), item("b")})});
    w.make_labels({"s", "b", "a"});
    w.app.realize_and_map();
    Geometry a = w.at("a"), b = w.at("b"), stray = w.at("s");
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(b.x, a.x + a.width + 4);  // no room for "ghost"
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(stray.y, a.y + std::max(a.height, b.height) + 4);
    EXPECT_EQ(stray.x, 4);
    EXPECT_TRUE(w.app.warnings().empty());
}

// The layout string goes through the registered parser; without one,
// setting it warns and leaves the layout as it was.
TEST(LayoutString, WithoutParserWarnsAndIsNotApplied) {
    Window w;
    Arg a[1];
    XtSetArg(a[0], XmtNlayout, "Row { 20 mm Wide a b }");
    w.make_layout(a, 1);
    ASSERT_EQ(w.app.warnings().size(), 1u);
    EXPECT_NE(w.app.warnings()[0].find("no layout parser is registered"), std::string::npos) << w.app.warnings()[0];
    EXPECT_EQ(reinterpret_cast<XmtLayoutWidget>(w.layout)->composite.num_children, 1u);  // only topbox
    w.make_labels({"b", "a"});
    w.app.realize_and_map();
    // Both in topbox, vertical, in creation order, at their own sizes.
    EXPECT_LT(w.at("b").y, w.at("a").y);
    EXPECT_NE(w.at("a").width, 60);
}

// The tool's own resource line for the layout string.
TEST(LayoutString, WindowStringThroughTheParser) {
    XmtRegisterLayoutParser();
    Window w({fallback_resources[3]});
    w.make_layout();
    w.make_labels(names_in({4, 5, 6, 7, 0, 1, 2, 3}));
    w.app.realize_and_map();
    expect_window_geometry(w, 3);
    EXPECT_TRUE(w.app.warnings().empty()) << w.app.warnings()[0];
}

// A syntax error: one warning that shows where, and what parsed before the
// error is applied.
TEST(LayoutString, SyntaxErrorWarnsOnceAndKeepsWhatParsedBefore) {
    XmtRegisterLayoutParser();
    Window w({"*layout.layout: Row { 20 mm Wide a } Row { b } Row { c } }}} ? c"});
    w.make_layout();
    w.make_labels({"c", "b", "a"});
    w.app.realize_and_map();
    ASSERT_EQ(w.app.warnings().size(), 1u);
    const std::string &msg = w.app.warnings()[0];
    EXPECT_NE(msg.find("layout"), std::string::npos) << msg;
    EXPECT_NE(msg.find("}}"), std::string::npos) << msg;
    EXPECT_EQ(w.at("a").width, 60);
    // The three rows parsed: a above b above c, though made in reverse.
    EXPECT_LT(w.at("a").y, w.at("b").y);
    EXPECT_LT(w.at("b").y, w.at("c").y);
}

// A new string replaces the old one: its boxes go, the children it names
// move, the others return to topbox.
TEST(LayoutString, SettingANewStringReplacesTheOldOne) {
    XmtRegisterLayoutParser();
    Window w({"*layout.layout: Row { 10 mm Wide a 10 mm Wide b }"});
    w.make_layout();
    w.make_labels({"a", "b"});
    w.app.realize_and_map();
    ASSERT_EQ(w.at("a").y, w.at("b").y);
    XtVaSetValues(w.app.shell(), XmNallowShellResize, True, nullptr);
    auto *lw = reinterpret_cast<XmtLayoutWidget>(w.layout);
    const Cardinal before = lw->composite.num_children;
    XtVaSetValues(w.layout, XmtNlayout, "Col { 20 mm Wide b }", nullptr);
    w.app.process_pending();
    EXPECT_EQ(lw->composite.num_children, before);  // one box gone, one made
    EXPECT_EQ(w.at("b").width, 60);
    EXPECT_GT(w.at("a").y, w.at("b").y);  // back in topbox, after the string's box
    EXPECT_TRUE(w.app.warnings().empty());
}

// Sizes follow the screen by the integer pixels-per-millimetre rule:
// 1280x1024 at 96 dpi is 339x271 mm (3 px/mm), at 120 dpi 271x217 mm (4).
struct DpiCase {
    int dpi;
    int ppmm;
};

class LayoutDpi : public ::testing::TestWithParam<DpiCase> {
protected:
    void SetUp() override {
        harness::ServerOptions o;
        o.dpi = GetParam().dpi;
        harness::x_display(o);
    }
};

TEST_P(LayoutDpi, ConvertSizeToPixels) {
    Window w;
    w.make_layout();
    const int p = GetParam().ppmm;
    struct Case {
        double size;
        XmtLayoutUnitType units;
        int expected;
    } cases[] = {
        {12, XmtLayoutPoints, p == 3 ? 12 : 16},  // 4.23 mm
        {72, XmtLayoutPoints, static_cast<int>(25.4 * p)},
        {20, XmtLayoutMillimeters, 20 * p},
        {2.5, XmtLayoutMillimeters, static_cast<int>(2.5 * p)},
        {1, XmtLayoutInches, static_cast<int>(25.4 * p)},
        {2, XmtLayoutEms, 12},  // "M" is 6 px wide in 6x10
        {3, XmtLayoutEns, 9},
        {-1, XmtLayoutMillimeters, -p},  // truncated toward zero, not down
        {-0.5, XmtLayoutPoints, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XmtLayoutConvertSizeToPixels(w.layout, c.size, c.units), c.expected)
            << c.size << " in unit " << c.units;
    // Not a layout: no size.
    EXPECT_EQ(XmtLayoutConvertSizeToPixels(w.app.shell(), 10, XmtLayoutMillimeters), 0);
}

TEST_P(LayoutDpi, WindowLabelsAreSizedFromTheScreen) {
    Window w;
    w.make_layout();
    w.build(window_tree());
    w.make_labels(names_in({0, 1, 2, 3, 4, 5, 6, 7}));
    w.app.realize_and_map();
    expect_window_geometry(w, GetParam().ppmm);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutDpi, ::testing::Values(DpiCase{96, 3}, DpiCase{120, 4}),
                         [](const auto &info) { return "dpi" + std::to_string(info.param.dpi); });

// The resource names the classes answer with are those of the table in
// Layout.h (the header is the documentation users read).
std::vector<std::string> header_table(const std::string &heading) {
    std::istringstream in(harness::read_file(harness::source_path("src/xmt/include/Xmt/Layout.h")));
    std::vector<std::string> names;
    std::string line;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line.find(heading) != std::string::npos) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        std::istringstream words(line);
        std::string star, name;
        words >> star >> name;
        if (star != "*" || (name.empty() && !names.empty())) break;
        if (name.empty() || name == "Name") continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> names_of(XtResourceList list, Cardinal n) {
    std::vector<std::string> v;
    for (Cardinal i = 0; i < n; ++i) v.push_back(list[i].resource_name);
    XtFree(reinterpret_cast<char *>(list));
    std::sort(v.begin(), v.end());
    return v;
}

TEST(LayoutResources, NamesMatchTheHeaderTables) {
    Window w;
    w.make_layout();  // the class is initialized
    XtResourceList list = nullptr;
    Cardinal n = 0;
    XtGetConstraintResourceList(xmtLayoutWidgetClass, &list, &n);
    std::vector<std::string> constraints = names_of(list, n);
    std::vector<std::string> documented = header_table("Constraint resources");
    ASSERT_EQ(documented.size(), 17u);
    EXPECT_EQ(constraints, documented);

    XtGetResourceList(xmtLayoutWidgetClass, &list, &n);
    std::vector<std::string> resources = names_of(list, n);
    std::vector<std::string> widget_documented = header_table("Widget resources");
    ASSERT_EQ(widget_documented.size(), 6u);
    for (const std::string &name : widget_documented)
        EXPECT_TRUE(std::binary_search(resources.begin(), resources.end(), name)) << name;
}

// The enumerated constraints convert from their names, so resource files
// can set them: a value's name with or without "XmtLayout" in front, the
// frame values also without "Frame", in any case, blanks around it
// dropped.  Any other text is Xt's conversion warning, naming the text and
// the type, and the constraint keeps its default.
TEST(LayoutResources, EnumeratedConstraintsConvertFromStrings) {
    struct Case {
        const char *resource;
        const char *type;
        const char *text;
        int expected;
        bool converts;
    } cases[] = {
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "top", XmtLayoutTop, true},
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "Bottom", XmtLayoutBottom, true},
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "XmtLayoutLeft", XmtLayoutLeft, true},
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "RIGHT\t ", XmtLayoutRight, true},
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "middle", XmtLayoutLeft, false},
        {XmtNlayoutCaptionPosition, XmtRXmtLayoutEdge, "FrameTop", XmtLayoutLeft, false},
        {XmtNlayoutCaptionJustification, XmtRXmtLayoutJustification, "FlushLeft", XmtLayoutFlushLeft, true},
        {XmtNlayoutCaptionJustification, XmtRXmtLayoutJustification, "flushtop", XmtLayoutFlushTop, true},
        {XmtNlayoutCaptionJustification, XmtRXmtLayoutJustification, "FlushRight", XmtLayoutFlushRight, true},
        {XmtNlayoutCaptionJustification, XmtRXmtLayoutJustification, "XmtLayoutFlushBottom", XmtLayoutFlushBottom,
         true},
        {XmtNlayoutCaptionJustification, XmtRXmtLayoutJustification, "Left", XmtLayoutCentered, false},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "Box", XmtLayoutFrameBox, true},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "FrameLeft", XmtLayoutFrameLeft, true},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "xmtlayoutframeright", XmtLayoutFrameRight, true},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "XmtLayoutTop", XmtLayoutFrameTop, true},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "bottom", XmtLayoutFrameBottom, true},
        {XmtNlayoutFrameType, XmtRXmtLayoutFrameType, "sideways", XmtLayoutFrameNone, false},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "XmtLayoutFrameShadowOut", XmtLayoutFrameShadowOut, true},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "ShadowIn", XmtLayoutFrameShadowIn, true},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "etchedout", XmtLayoutFrameEtchedOut, true},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "SingleLine", XmtLayoutFrameSingleLine, true},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "DoubleLine", XmtLayoutFrameDoubleLine, true},
        {XmtNlayoutFrameLineType, XmtRXmtLayoutFrameLineType, "Double", XmtLayoutFrameEtchedIn, false},
        {XmtNlayoutFramePosition, XmtRXmtLayoutFramePosition, "outside", XmtLayoutFrameOutside, true},
        {XmtNlayoutFramePosition, XmtRXmtLayoutFramePosition, "Through", XmtLayoutFrameThrough, true},
        {XmtNlayoutFramePosition, XmtRXmtLayoutFramePosition, "FrameInside", XmtLayoutFrameInside, true},
        {XmtNlayoutFramePosition, XmtRXmtLayoutFramePosition, "XmtLayout", XmtLayoutFrameInside, false},
    };
    // Child i takes the text of case i from the resource database.
    std::vector<std::string> lines;
    for (size_t i = 0; i < std::size(cases); ++i)
        lines.push_back("*c" + std::to_string(i) + "." + cases[i].resource + ": " + cases[i].text);
    Window w(lines);
    w.make_layout();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(std::string(c.resource) + ": " + c.text);
        w.app.clear_warnings();
        const std::string name = "c" + std::to_string(i);
        Widget child = XtCreateManagedWidget(name.c_str(), xmLabelWidgetClass, w.layout, nullptr, 0);
        unsigned char value = 99;
        XtVaGetValues(child, c.resource, &value, nullptr);
        EXPECT_EQ(int(value), c.expected);
        if (c.converts) {
            EXPECT_EQ(w.app.warnings(), std::vector<std::string>{});
        } else {
            std::string text = c.text;
            EXPECT_EQ(w.app.warnings(),
                      std::vector<std::string>{"Cannot convert string \"" + text + "\" to type " + c.type});
        }
    }
}

}  // namespace
