// The XmtLayout widget: a constraint widget on XmBulletinBoard that sets its
// children out in nested boxes (Layout.h).  This file holds what makes it a
// widget: its resources and constraint resources, the String converters of
// its enumerated constraints (named by layout_enums.h's tables), its class
// record with initialize, destroy and set_values for the widget and its
// children's constraints, and the public functions.  The other class methods
// live with their jobs: layout_geometry.cc, layout_draw.cc and
// layout_build.cc (see layout_internal.h).
#include "converter_support.h"
#include "layout_internal.h"
#include "xt_guard.h"

#include <Xmt/Xmt.h>

#include <Xm/XmP.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace xmt::detail {
namespace {

namespace lay = xmt::layout;

// The shared enumerations are the public ones, number for number.
static_assert(int(lay::Edge::Top) == XmtLayoutTop && int(lay::Edge::Bottom) == XmtLayoutBottom &&
              int(lay::Edge::Left) == XmtLayoutLeft && int(lay::Edge::Right) == XmtLayoutRight);
// These checks let the code convert between the layout library's enumerations and the public
// XmtLayout constants with a plain int cast; if either side is renumbered, the build stops instead
// of silently swapping values.
static_assert(int(lay::Justify::FlushLeft) == XmtLayoutFlushLeft && int(lay::Justify::Centered) == XmtLayoutCentered &&
              int(lay::Justify::FlushRight) == XmtLayoutFlushRight);
static_assert(int(lay::FrameType::NoFrame) == XmtLayoutFrameNone && int(lay::FrameType::Box) == XmtLayoutFrameBox &&
              int(lay::FrameType::Left) == XmtLayoutFrameLeft && int(lay::FrameType::Right) == XmtLayoutFrameRight &&
              int(lay::FrameType::Top) == XmtLayoutFrameTop && int(lay::FrameType::Bottom) == XmtLayoutFrameBottom);
static_assert(int(lay::FrameLine::ShadowIn) == XmtLayoutFrameShadowIn &&
              int(lay::FrameLine::ShadowOut) == XmtLayoutFrameShadowOut &&
              int(lay::FrameLine::EtchedIn) == XmtLayoutFrameEtchedIn &&
              int(lay::FrameLine::EtchedOut) == XmtLayoutFrameEtchedOut &&
              int(lay::FrameLine::SingleLine) == XmtLayoutFrameSingleLine &&
              int(lay::FrameLine::DoubleLine) == XmtLayoutFrameDoubleLine);
// The type name in each enumeration table equals the resource type of the matching constraint
// resource. That way the converters registered under table_of(E{}).type are the ones Xt uses for
// those resources.
static_assert(std::string_view(lay::kEdges.type) == XmtRXmtLayoutEdge &&
              std::string_view(lay::kJustifications.type) == XmtRXmtLayoutJustification &&
              std::string_view(lay::kFrameTypes.type) == XmtRXmtLayoutFrameType &&
              std::string_view(lay::kFrameLines.type) == XmtRXmtLayoutFrameLineType &&
              std::string_view(lay::kFramePositions.type) == XmtRXmtLayoutFramePosition);
static_assert(int(lay::FramePosition::Inside) == XmtLayoutFrameInside &&
              int(lay::FramePosition::Through) == XmtLayoutFrameThrough &&
              int(lay::FramePosition::Outside) == XmtLayoutFrameOutside);

// Offsets run from the start of the whole widget record, so one table can reach both the layout
// part and the inherited bulletin_board part.
#define LAYOUT_OFFSET(f) XtOffsetOf(XmtLayoutRec, f)

// Defaults are XtRImmediate values stored as they stand. initialize replaces the layout string and
// font list with the widget's own copies, so the caller's storage need not outlive the call.
XtResource resources[] = {
    {XmtNlayout, XmtCLayout, XtRString, sizeof(String), LAYOUT_OFFSET(layout.layout), XtRImmediate, nullptr},
    {XmNorientation, XmCOrientation, XmROrientation, sizeof(unsigned char), LAYOUT_OFFSET(layout.orientation),
     XtRImmediate, (XtPointer)XmVERTICAL},
    {XmtNfontList, XmCFontList, XmRFontList, sizeof(XmFontList), LAYOUT_OFFSET(layout.font_list), XtRImmediate,
     nullptr},
    {XmtNfont, XtCFont, XtRFontStruct, sizeof(XFontStruct *), LAYOUT_OFFSET(layout.font), XtRImmediate, nullptr},
    // XmBulletinBoard's margins, with smaller defaults.
    {XmNmarginWidth, XmCMarginWidth, XmRHorizontalDimension, sizeof(Dimension),
     LAYOUT_OFFSET(bulletin_board.margin_width), XtRImmediate, (XtPointer)4},
    {XmNmarginHeight, XmCMarginHeight, XmRVerticalDimension, sizeof(Dimension),
     LAYOUT_OFFSET(bulletin_board.margin_height), XtRImmediate, (XtPointer)4},
};

// Offsets point into the layout part of the constraint record that each child carries.
#define CONS_OFFSET(f) XtOffsetOf(XmtLayoutConstraintsRec, layout.f)

// A child with no settings gets stretch and shrink 1, zero size and margins, a left, centred
// caption slot, no frame, and 2-pixel caption margin, frame margin and frame thickness.
XtResource constraint_resources[] = {
    {XmtNlayoutIn, XmtCLayoutIn, XtRWidget, sizeof(Widget), CONS_OFFSET(in), XtRImmediate, nullptr},
    {XmtNlayoutWidth, XmtCLayoutWidth, XmRHorizontalDimension, sizeof(Dimension), CONS_OFFSET(width), XtRImmediate,
     (XtPointer)0},
    {XmtNlayoutHeight, XmtCLayoutHeight, XmRVerticalDimension, sizeof(Dimension), CONS_OFFSET(height), XtRImmediate,
     (XtPointer)0},
    {XmtNlayoutStretchability, XmtCLayoutStretchability, XtRInt, sizeof(int), CONS_OFFSET(stretch), XtRImmediate,
     (XtPointer)1},
    {XmtNlayoutShrinkability, XmtCLayoutShrinkability, XtRInt, sizeof(int), CONS_OFFSET(shrink), XtRImmediate,
     (XtPointer)1},
    {XmtNlayoutMarginWidth, XmtCLayoutMarginWidth, XmRHorizontalDimension, sizeof(Dimension), CONS_OFFSET(margin_width),
     XtRImmediate, (XtPointer)0},
    {XmtNlayoutMarginHeight, XmtCLayoutMarginHeight, XmRVerticalDimension, sizeof(Dimension),
     CONS_OFFSET(margin_height), XtRImmediate, (XtPointer)0},
    {XmtNlayoutCaption, XmtCLayoutCaption, XmRXmString, sizeof(XmString), CONS_OFFSET(caption), XtRImmediate, nullptr},
    {XmtNlayoutCaptionPosition, XmtCLayoutCaptionPosition, XmtRXmtLayoutEdge, sizeof(unsigned char),
     CONS_OFFSET(caption_position), XtRImmediate, (XtPointer)XmtLayoutLeft},
    {XmtNlayoutCaptionJustification, XmtCLayoutCaptionJustification, XmtRXmtLayoutJustification, sizeof(unsigned char),
     CONS_OFFSET(caption_justification), XtRImmediate, (XtPointer)XmtLayoutCentered},
    {XmtNlayoutCaptionAlignment, XmtCLayoutCaptionAlignment, XmRAlignment, sizeof(unsigned char),
     CONS_OFFSET(caption_alignment), XtRImmediate, (XtPointer)XmALIGNMENT_BEGINNING},
    {XmtNlayoutCaptionMargin, XmtCLayoutCaptionMargin, XtRDimension, sizeof(Dimension), CONS_OFFSET(caption_margin),
     XtRImmediate, (XtPointer)2},
    {XmtNlayoutFrameType, XmtCLayoutFrameType, XmtRXmtLayoutFrameType, sizeof(unsigned char), CONS_OFFSET(frame_type),
     XtRImmediate, (XtPointer)XmtLayoutFrameNone},
    {XmtNlayoutFrameLineType, XmtCLayoutFrameLineType, XmtRXmtLayoutFrameLineType, sizeof(unsigned char),
     CONS_OFFSET(frame_line_type), XtRImmediate, (XtPointer)XmtLayoutFrameEtchedIn},
    {XmtNlayoutFramePosition, XmtCLayoutFramePosition, XmtRXmtLayoutFramePosition, sizeof(unsigned char),
     CONS_OFFSET(frame_position), XtRImmediate, (XtPointer)XmtLayoutFrameInside},
    {XmtNlayoutFrameMargin, XmtCLayoutFrameMargin, XtRDimension, sizeof(Dimension), CONS_OFFSET(frame_margin),
     XtRImmediate, (XtPointer)2},
    {XmtNlayoutFrameThickness, XmtCLayoutFrameThickness, XtRDimension, sizeof(Dimension), CONS_OFFSET(frame_thickness),
     XtRImmediate, (XtPointer)2},
};

// ---- String converters of the enumerated constraint types ------------------

// A value's name matches with or without "XmtLayout" in front, and without
// "Frame" for the frame types ("Box", "EtchedOut", "Inside"), in any case.
bool enum_matches(std::string_view given, std::string_view name) {
    // Compares case-insensitively with no NUL needed: the sizes are checked first, and strncasecmp
    // reads exactly that many bytes.
    auto equal = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    };
    // The prefix is stripped at most once. For example, "XmtLayoutTop" becomes "Top" before it is
    // compared.
    if (given.size() >= 9 && equal(given.substr(0, 9), "XmtLayout")) given.remove_prefix(9);
    if (equal(given, name)) return true;
    // The "Frame" check on the table name is case-sensitive. With a table name FrameBox, both
    // "box" and "XmtLayoutBox" reach this line as "box"/"Box" and match its tail.
    return name.substr(0, 5) == "Frame" && equal(given, name.substr(5));
}

template <typename E>
Boolean convert_enum(Display *dpy, XrmValue *from, XrmValue *to) {
    const char *s = static_cast<const char *>(static_cast<const void *>(from->addr));
    // A null address is read as empty text rather than dereferenced.
    std::string_view text = s ? s : "";
    auto b = text.find_first_not_of(" \t");
    auto e = text.find_last_not_of(" \t");
    // Spaces and tabs are trimmed from both ends: "  Top\t" becomes "Top", with b = 2 and e = 4.
    // An all-blank string becomes empty.
    text = b == std::string_view::npos ? std::string_view() : text.substr(b, e - b + 1);
    // Table order decides: the first entry whose name matches wins.
    for (const auto &n : lay::table_of(E{}).names) {
        if (!enum_matches(text, n.name)) continue;
        // The static gives the stored byte storage that outlives this call; there is one such
        // variable per enumeration type E.
        static unsigned char result;
        return store_result(to, result, static_cast<unsigned char>(n.value));
    }
    // The warning quotes the string as given, before trimming, and names the target type.
    // Returning False tells Xt the conversion failed.
    conversion_warning(dpy, s ? s : "", lay::table_of(E{}).type);
    return False;
}

// This is noexcept because Xt calls it from C; the work runs inside xt_guard, labelled with the
// type name, with False given as the guard's fallback result.
template <typename E>
Boolean convert_enum_to(Display *dpy, XrmValue *, Cardinal *, XrmValue *from, XrmValue *to, XtPointer *) noexcept {
    return xt_guard(lay::table_of(E{}).type, Boolean(False), [&] { return convert_enum<E>(dpy, from, to); });
}

// The fold expression registers one String-to-E converter per listed type. XtCacheNone makes Xt
// rerun the conversion every time, and the converters take no extra arguments.
template <typename... E>
void register_enum_converters() {
    (XtSetTypeConverter(XtRString, lay::table_of(E{}).type, convert_enum_to<E>, nullptr, 0, XtCacheNone, nullptr), ...);
}

// ---- Sizes ----------------------------------------------------------------

int pixels_per_mm(Widget w) {
    // The screen's pixel size is divided by its millimetre size on each axis with integer
    // division, and the two results are averaged. For example, 1920 px / 508 mm = 3 and 1080 px /
    // 286 mm = 3, giving 3.
    Screen *s = XtScreen(w);
    int wmm = WidthMMOfScreen(s), hmm = HeightMMOfScreen(s);
    // An axis reporting 0 mm counts as 0 pixels per mm and so halves the average instead of
    // dividing by zero.
    int horiz = wmm > 0 ? WidthOfScreen(s) / wmm : 0;
    int vert = hmm > 0 ? HeightOfScreen(s) / hmm : 0;
    return (horiz + vert) / 2;
}

// An ems is the width of 'M'. A font struct takes precedence over the font list. Within the font,
// the per-character width is used when the font has per_char metrics covering 'M'; otherwise it
// falls back to max_bounds.width.
int em_width(XmtLayoutWidget lw) {
    if (lw->layout.font) {
        XCharStruct *cs = nullptr;
        XFontStruct *f = lw->layout.font;
        if (f->per_char && 'M' >= f->min_char_or_byte2 && 'M' <= f->max_char_or_byte2)
            cs = &f->per_char['M' - f->min_char_or_byte2];
        return cs ? cs->width : f->max_bounds.width;
    }
    // With neither a font nor a font list, the em width is 0, so every Ems or Ens size converts to
    // 0 pixels.
    if (!lw->layout.font_list) return 0;
    XmString m = XmStringCreate(const_cast<char *>("M"), const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    int width = XmStringWidth(lw->layout.font_list, m);
    XmStringFree(m);
    return width;
}

}  // namespace

// Every unit goes through the pixels-per-millimetre figure that initialize stores, or through the
// em width, and the result is truncated toward zero. With ppmm 3: 1 inch is 25.4 × 3 = 76.2,
// giving 76; 12 points is 12 / 72 × 76.2 = 12.7, giving 12.
int size_to_pixels(XmtLayoutWidget lw, double size, lay::Unit unit) {
    // This value is set once, in initialize; set_values does not recompute it.
    const double ppmm = lw->layout.pixels_per_mm;
    double px = 0;
    switch (unit) {
    case lay::Unit::Pixels: px = size; break;
    case lay::Unit::Points: px = size / 72 * 25.4 * ppmm; break;
    case lay::Unit::Inches: px = size * 25.4 * ppmm; break;
    case lay::Unit::Millimeters: px = size * ppmm; break;
    case lay::Unit::Ems: px = size * em_width(lw); break;
    // An en is half the em width: with an em of 9, 1 en is 4.5, giving 4.
    case lay::Unit::Ens: px = size * em_width(lw) / 2; break;
    }
    return static_cast<int>(std::trunc(px));
}

// Negative values become 0 and large ones are capped, so -5 gives 0 and 40000 gives 0x7fff.
Dimension to_dimension(int px) {
    return static_cast<Dimension>(std::clamp(px, 0, 0x7fff));
}

int layout_size_to_pixels(Widget w, const layout::Size &size) {
    // A widget that is not an XmtLayout converts every size to 0.
    return is_layout(w) ? size_to_pixels(lw_of(w), size.value, size.unit) : 0;
}

bool is_layout(Widget w) {
    return w && XtIsSubclass(w, xmtLayoutWidgetClass);
}
bool is_layout_box(Widget w) {
    return w && XtIsSubclass(w, xmtLayoutBoxGadgetClass);
}
// Unlike the two checks above, this one does not test for null; callers must pass a widget.
bool is_our_gadget(Widget w) {
    return XtIsSubclass(w, xmtLayoutGadgetClass);
}

namespace {

// ---- Class methods ---------------------------------------------------------

void class_initialize() noexcept {
    // Runs once per class, before the first XmtLayout is created, so the converters are in place
    // when the constraint resources are first converted.
    xt_guard("XmtLayout.classInitialize", [] {
        register_enum_converters<lay::Edge, lay::Justify, lay::FrameType, lay::FrameLine, lay::FramePosition>();
    });
}

// Whatever list is used is copied, so the widget always owns its font list and may free it.
// Without a given list, the default label render table is copied; the result can still be null.
XmFontList copy_font_list(Widget w, XmFontList given) {
    if (given) return XmFontListCopy(given);
    XmFontList def = XmeGetDefaultRenderTable(w, XmLABEL_FONTLIST);
    return def ? XmFontListCopy(def) : nullptr;
}

// Order matters here. The state, pixels_per_mm and a null topbox are set before topbox is created,
// because creating topbox runs constraint_initialize for it. That call sees a null topbox and
// takes order next_position, which is 0 for topbox.
void initialize(Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    xt_guard("XmtLayout.initialize", [&] {
        XmtLayoutWidget lw = lw_of(new_w);
        XmtLayoutPart &p = lw->layout;
        p.font_list = copy_font_list(new_w, p.font_list);
        p.layout = p.layout ? XtNewString(p.layout) : nullptr;
        p.pixels_per_mm = pixels_per_mm(new_w);
        p.state = new LayoutState;
        // disabled counts nested XmtLayoutDisableLayout calls and starts at 0.
        p.disabled = 0;
        p.pending_layout = False;
        p.in_layout = False;
        p.next_position = 0;
        p.topbox = nullptr;
        make_gcs(lw);

        Arg a[1];
        // topbox takes the widget's own orientation.
        XtSetArg(a[0], XmNorientation, p.orientation);
        p.topbox = XtCreateManagedWidget("topbox", xmtLayoutBoxGadgetClass, new_w, a, 1);

        // The string is applied only once topbox exists, since the parsed top-level items are
        // placed into topbox.
        if (p.layout) apply_string(new_w, p.layout);
    });
}

// This frees what initialize and set_values made the widget own: the font list copy, the string
// copy, the GCs and the state.
void destroy(Widget w) noexcept {
    xt_guard("XmtLayout.destroy", [&] {
        XmtLayoutWidget lw = lw_of(w);
        if (lw->layout.font_list) XmFontListFree(lw->layout.font_list);
        XtFree(const_cast<char *>(lw->layout.layout));
        free_gcs(lw);
        delete state_of(w);
        // The pointer is cleared after deletion so that no later reader of layout.state finds the
        // freed object.
        lw->layout.state = nullptr;
    });
}

// Xt passes the old values in old_w and the new ones in new_w. Each change below frees what the
// old record owned and copies into the new one, and any layout-affecting change sets relayout.
Boolean set_values(Widget old_w, Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    return xt_guard("XmtLayout.setValues", Boolean(False), [&]() -> Boolean {
        XmtLayoutWidget o = lw_of(old_w), n = lw_of(new_w);
        bool relayout = false;
        if (n->layout.font_list != o->layout.font_list) {
            if (o->layout.font_list) XmFontListFree(o->layout.font_list);
            n->layout.font_list = copy_font_list(new_w, n->layout.font_list);
            relayout = true;
        }
        // The font struct is compared by pointer only; the widget does not own it, so nothing is
        // freed or copied.
        if (n->layout.font != o->layout.font) relayout = true;
        if (n->manager.foreground != o->manager.foreground || n->core.background_pixel != o->core.background_pixel) {
            // GCs depend on the foreground and background colours, so they are freed from the old
            // record and rebuilt for the new one.
            free_gcs(o);
            make_gcs(n);
        }
        if (n->layout.orientation != o->layout.orientation && n->layout.topbox) {
            // The orientation is written straight into topbox's box part, without XtSetValues, so
            // no box set_values runs; the relayout below picks it up.
            reinterpret_cast<XmtLayoutBoxRec *>(n->layout.topbox)->box.orientation = n->layout.orientation;
            relayout = true;
        }
        if (n->layout.layout != o->layout.layout) {
            XtFree(const_cast<char *>(o->layout.layout));
            n->layout.layout = n->layout.layout ? XtNewString(n->layout.layout) : nullptr;
            if (n->layout.layout) {
                // forget_string runs only when the class record's parser field is non-null, before
                // the new string is applied.
                if (xmtLayoutClassRec.layout_class.parser) forget_string(new_w);
                apply_string(new_w, n->layout.layout);
            }
            relayout = true;
        }
        // One layout covers all the changes above. Returning True asks Xt to redisplay.
        if (relayout) layout_now(new_w, true);
        return Boolean(relayout ? True : False);
    });
}

void constraint_initialize(Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    xt_guard("XmtLayout.constraintInitialize", [&] {
        Widget parent = XtParent(new_w);
        XmtLayoutWidget lw = lw_of(parent);
        XmtLayoutConstraintsPart *k = cons(new_w);
        // The child owns its own caption copy, which constraint_destroy and constraint_set_values
        // free.
        if (k->caption) k->caption = XmStringCopy(k->caption);
        // The child's size at creation is remembered as its preferred size.
        k->pref_width = new_w->core.width;
        k->pref_height = new_w->core.height;
        k->placed = False;
        k->caption_rect = XRectangle{0, 0, 0, 0};
        k->frame_rect = XRectangle{0, 0, 0, 0};
        LayoutState *st = state_of(parent);
        // Children created before the state or topbox exists, or while the string is being built,
        // are numbered in creation order from next_position.
        if (!st || st->building || !lw->layout.topbox) {
            k->order = lw->layout.next_position++;
            return;
        }
        // Otherwise the child may fill an item the string already holds for it. If it does not, it
        // is numbered from kFreeChildOrder upward in creation order.
        if (claim_held_item(new_w)) return;
        k->order = kFreeChildOrder + st->free_children++;
    });
}

void constraint_destroy(Widget w) noexcept {
    xt_guard("XmtLayout.constraintDestroy", [&] {
        XmtLayoutConstraintsPart *k = cons(w);
        if (k->caption) XmStringFree(k->caption);
        k->caption = nullptr;
        // Items in a box that goes away fall back to topbox.
        Widget parent = XtParent(w);
        // When the parent is itself being destroyed, the whole tree is going away, so no
        // references are repaired.
        if (!parent || parent->core.being_destroyed) return;
        XmtLayoutWidget lw = lw_of(parent);
        // This runs before the held items are retargeted. If topbox itself is dying, held items
        // that were in it end up with a null box.
        if (lw->layout.topbox == w) lw->layout.topbox = nullptr;
        for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
            Widget c = lw->composite.children[i];
            if (c != w && cons(c)->in == w) cons(c)->in = nullptr;
        }
        // Held items that named the dying box move to topbox.
        if (LayoutState *st = state_of(parent))
            for (HeldItem &h : st->held)
                if (h.box == w) h.box = lw->layout.topbox;
    });
}

Boolean constraint_set_values(Widget old_w, Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    return xt_guard("XmtLayout.constraintSetValues", Boolean(False), [&]() -> Boolean {
        XmtLayoutConstraintsPart *o = cons(old_w), *n = cons(new_w);
        if (n->caption != o->caption) {
            if (o->caption) XmStringFree(o->caption);
            // The old caption is freed and the new one copied, so each record owns exactly one
            // caption.
            n->caption = n->caption ? XmStringCopy(n->caption) : nullptr;
        }
        // One memcmp compares the constraint part up to the order field. Any difference there on a
        // managed child lays the parent out again; unmanaged children wait until they are managed.
        if (std::memcmp(o, n, XtOffsetOf(XmtLayoutConstraintsPart, order)) != 0 && XtIsManaged(new_w)) {
            // `new_w` is the live child: its record already holds the new values.
            layout_now(XtParent(new_w), true);
        }
        // False: the child itself never asks Xt for a redisplay here.
        return Boolean(False);
    });
}

}  // namespace
}  // namespace xmt::detail

using namespace xmt::detail;

// ---- Class record -----------------------------------------------------------

XmtLayoutClassRec xmtLayoutClassRec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&xmBulletinBoardClassRec),
        /* class_name            */ "XmtLayout",
        /* widget_size           */ sizeof(XmtLayoutRec),
        /* class_initialize      */ class_initialize,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ initialize,
        /* initialize_hook       */ nullptr,
        /* realize               */ XtInheritRealize,
        /* actions               */ nullptr,
        /* num_actions           */ 0,
        /* resources             */ resources,
        /* num_resources         */ XtNumber(resources),
        /* xrm_class             */ NULLQUARK,
        /* compress_motion       */ True,
        /* compress_exposure     */ XtExposeCompressMultiple,
        /* compress_enterleave   */ True,
        /* visible_interest      */ False,
        /* destroy               */ destroy,
        /* resize                */ resize,
        /* expose                */ expose,
        /* set_values            */ set_values,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* accept_focus          */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* tm_table              */ XtInheritTranslations,
        /* query_geometry        */ query_geometry,
        /* display_accelerator   */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* geometry_manager      */ geometry_manager,
        /* change_managed        */ change_managed,
        /* insert_child          */ XtInheritInsertChild,
        /* delete_child          */ XtInheritDeleteChild,
        /* extension             */ nullptr,
    },
    {
        /* resources             */ constraint_resources,
        /* num_resources         */ XtNumber(constraint_resources),
        /* constraint_size       */ sizeof(XmtLayoutConstraintsRec),
        /* initialize            */ constraint_initialize,
        /* destroy               */ constraint_destroy,
        /* set_values            */ constraint_set_values,
        /* extension             */ nullptr,
    },
    {
        /* translations          */ XtInheritTranslations,
        /* syn_resources         */ nullptr,
        /* num_syn_resources     */ 0,
        /* syn_constraint_resources */ nullptr,
        /* num_syn_constraint_resources */ 0,
        /* parent_process        */ XmInheritParentProcess,
        /* extension             */ nullptr,
    },
    {
        /* always_install_accelerators */ False,
        /* geo_matrix_create     */ nullptr,
        /* focus_moved_proc      */ XmInheritFocusMovedProc,
        /* extension             */ nullptr,
    },
    {
        /* parser                */ nullptr,
        /* extension             */ nullptr,
    },
};

WidgetClass xmtLayoutWidgetClass = reinterpret_cast<WidgetClass>(&xmtLayoutClassRec);

// The widget is created but not managed; the caller manages it.
extern "C" Widget XmtCreateLayout(Widget parent, String name, ArgList args, Cardinal num_args) {
    return XtCreateWidget(name, xmtLayoutWidgetClass, parent, args, num_args);
}

extern "C" int XmtLayoutConvertSizeToPixels(Widget w, double size, XmtLayoutUnitType units) {
    // A widget that is not an XmtLayout gives 0.
    if (!is_layout(w)) return 0;
    lay::Unit u = lay::Unit::Pixels;
    // Any value not listed, including a pixels unit, is taken as pixels.
    switch (units) {
    case XmtLayoutPoints: u = lay::Unit::Points; break;
    case XmtLayoutInches: u = lay::Unit::Inches; break;
    case XmtLayoutMillimeters: u = lay::Unit::Millimeters; break;
    case XmtLayoutEms: u = lay::Unit::Ems; break;
    case XmtLayoutEns: u = lay::Unit::Ens; break;
    }
    return size_to_pixels(lw_of(w), size, u);
}

extern "C" void XmtLayoutDisableLayout(Widget w) {
    // Calls nest: each disable needs its own enable.
    if (is_layout(w)) ++lw_of(w)->layout.disabled;
}

extern "C" void XmtLayoutEnableLayout(Widget w) {
    if (!is_layout(w)) return;
    XmtLayoutWidget lw = lw_of(w);
    // A layout runs only when the count drops to exactly zero and one was requested meanwhile. For
    // example, two disables and one enable leave the count at 1 and do nothing, and an enable at
    // count 0 is ignored.
    if (lw->layout.disabled > 0 && --lw->layout.disabled == 0 && lw->layout.pending_layout) {
        lw->layout.pending_layout = False;
        layout_now(w, true);
    }
}
