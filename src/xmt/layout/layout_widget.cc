// The XmtLayout widget: a constraint widget on XmBulletinBoard that sets its
// children out in nested boxes (Layout.h).  Geometry is worked out by the
// pure solver (layout_solve.h) over a snapshot of the managed children, then
// applied; captions and frames are drawn by the layout on expose.
#include "layout_internal.h"
#include "layout_solve.h"

#include <Xmt/Xmt.h>

#include <Xm/DrawP.h>
#include <Xm/XmP.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

namespace lay = xmt::layout;

constexpr int kFreeChildOrder = 1 << 24;  // after every item of the string

XmtLayoutWidget lw_of(Widget w) { return reinterpret_cast<XmtLayoutWidget>(w); }
XmtLayoutConstraintsPart *cons(Widget child) { return XmtLayoutConstraintsOf(child); }

// An item of the layout string waiting for its child.
struct Held {
    std::string name;
    Widget box;
    int order;
    lay::Constraints constraints;
};

struct State {
    std::vector<Held> held;
    bool building = false;  // gadgets being made from the string
    int free_children = 0;  // children no item named, so far
};

State *state_of(Widget w) { return static_cast<State *>(lw_of(w)->layout.state); }

// ---- Resources ------------------------------------------------------------

#define LAYOUT_OFFSET(f) XtOffsetOf(XmtLayoutRec, f)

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

#define CONS_OFFSET(f) XtOffsetOf(XmtLayoutConstraintsRec, layout.f)

XtResource constraint_resources[] = {
    {XmtNlayoutIn, XmtCLayoutIn, XtRWidget, sizeof(Widget), CONS_OFFSET(in), XtRImmediate, nullptr},
    {XmtNlayoutWidth, XmtCLayoutWidth, XmRHorizontalDimension, sizeof(Dimension), CONS_OFFSET(width),
     XtRImmediate, (XtPointer)0},
    {XmtNlayoutHeight, XmtCLayoutHeight, XmRVerticalDimension, sizeof(Dimension), CONS_OFFSET(height),
     XtRImmediate, (XtPointer)0},
    {XmtNlayoutStretchability, XmtCLayoutStretchability, XtRInt, sizeof(int), CONS_OFFSET(stretch),
     XtRImmediate, (XtPointer)1},
    {XmtNlayoutShrinkability, XmtCLayoutShrinkability, XtRInt, sizeof(int), CONS_OFFSET(shrink), XtRImmediate,
     (XtPointer)1},
    {XmtNlayoutMarginWidth, XmtCLayoutMarginWidth, XmRHorizontalDimension, sizeof(Dimension),
     CONS_OFFSET(margin_width), XtRImmediate, (XtPointer)0},
    {XmtNlayoutMarginHeight, XmtCLayoutMarginHeight, XmRVerticalDimension, sizeof(Dimension),
     CONS_OFFSET(margin_height), XtRImmediate, (XtPointer)0},
    {XmtNlayoutCaption, XmtCLayoutCaption, XmRXmString, sizeof(XmString), CONS_OFFSET(caption), XtRImmediate,
     nullptr},
    {XmtNlayoutCaptionPosition, XmtCLayoutCaptionPosition, XmtRXmtLayoutEdge, sizeof(unsigned char),
     CONS_OFFSET(caption_position), XtRImmediate, (XtPointer)XmtLayoutLeft},
    {XmtNlayoutCaptionJustification, XmtCLayoutCaptionJustification, XmtRXmtLayoutJustification,
     sizeof(unsigned char), CONS_OFFSET(caption_justification), XtRImmediate, (XtPointer)XmtLayoutCentered},
    {XmtNlayoutCaptionAlignment, XmtCLayoutCaptionAlignment, XmRAlignment, sizeof(unsigned char),
     CONS_OFFSET(caption_alignment), XtRImmediate, (XtPointer)XmALIGNMENT_BEGINNING},
    {XmtNlayoutCaptionMargin, XmtCLayoutCaptionMargin, XtRDimension, sizeof(Dimension), CONS_OFFSET(caption_margin),
     XtRImmediate, (XtPointer)2},
    {XmtNlayoutFrameType, XmtCLayoutFrameType, XmtRXmtLayoutFrameType, sizeof(unsigned char),
     CONS_OFFSET(frame_type), XtRImmediate, (XtPointer)XmtLayoutFrameNone},
    {XmtNlayoutFrameLineType, XmtCLayoutFrameLineType, XmtRXmtLayoutFrameLineType, sizeof(unsigned char),
     CONS_OFFSET(frame_line_type), XtRImmediate, (XtPointer)XmtLayoutFrameEtchedIn},
    {XmtNlayoutFramePosition, XmtCLayoutFramePosition, XmtRXmtLayoutFramePosition, sizeof(unsigned char),
     CONS_OFFSET(frame_position), XtRImmediate, (XtPointer)XmtLayoutFrameInside},
    {XmtNlayoutFrameMargin, XmtCLayoutFrameMargin, XtRDimension, sizeof(Dimension), CONS_OFFSET(frame_margin),
     XtRImmediate, (XtPointer)2},
    {XmtNlayoutFrameThickness, XmtCLayoutFrameThickness, XtRDimension, sizeof(Dimension),
     CONS_OFFSET(frame_thickness), XtRImmediate, (XtPointer)2},
};

// ---- String converters of the enumerated constraint types ------------------

struct EnumName {
    const char *name;
    unsigned char value;
};

const EnumName kEdges[] = {{"Top", XmtLayoutTop}, {"Bottom", XmtLayoutBottom}, {"Left", XmtLayoutLeft},
                           {"Right", XmtLayoutRight}, {nullptr, 0}};
const EnumName kJustifications[] = {{"FlushLeft", XmtLayoutFlushLeft}, {"FlushTop", XmtLayoutFlushTop},
                                    {"Centered", XmtLayoutCentered},   {"FlushRight", XmtLayoutFlushRight},
                                    {"FlushBottom", XmtLayoutFlushBottom}, {nullptr, 0}};
const EnumName kFrameTypes[] = {{"FrameNone", XmtLayoutFrameNone}, {"FrameBox", XmtLayoutFrameBox},
                                {"FrameLeft", XmtLayoutFrameLeft}, {"FrameRight", XmtLayoutFrameRight},
                                {"FrameTop", XmtLayoutFrameTop},   {"FrameBottom", XmtLayoutFrameBottom},
                                {nullptr, 0}};
const EnumName kFrameLines[] = {{"FrameShadowIn", XmtLayoutFrameShadowIn},
                                {"FrameShadowOut", XmtLayoutFrameShadowOut},
                                {"FrameEtchedIn", XmtLayoutFrameEtchedIn},
                                {"FrameEtchedOut", XmtLayoutFrameEtchedOut},
                                {"FrameSingleLine", XmtLayoutFrameSingleLine},
                                {"FrameDoubleLine", XmtLayoutFrameDoubleLine},
                                {nullptr, 0}};
const EnumName kFramePositions[] = {{"FrameInside", XmtLayoutFrameInside}, {"FrameThrough", XmtLayoutFrameThrough},
                                    {"FrameOutside", XmtLayoutFrameOutside}, {nullptr, 0}};

struct EnumType {
    const char *type;
    const EnumName *names;
};
const EnumType kEnumTypes[] = {
    {XmtRXmtLayoutEdge, kEdges},           {XmtRXmtLayoutJustification, kJustifications},
    {XmtRXmtLayoutFrameType, kFrameTypes}, {XmtRXmtLayoutFrameLineType, kFrameLines},
    {XmtRXmtLayoutFramePosition, kFramePositions},
};

// A value's name matches with or without "XmtLayout" in front, and without
// "Frame" for the frame types ("Box", "EtchedOut", "Inside"), in any case.
bool enum_matches(const char *given, const char *name) {
    if (strncasecmp(given, "XmtLayout", 9) == 0) given += 9;
    if (strcasecmp(given, name) == 0) return true;
    return strncmp(name, "Frame", 5) == 0 && strcasecmp(given, name + 5) == 0;
}

Boolean convert_enum(const EnumType &t, Display *dpy, XrmValue *from, XrmValue *to) {
    const char *s = static_cast<const char *>(static_cast<const void *>(from->addr));
    std::string text = s ? s : "";
    auto b = text.find_first_not_of(" \t");
    auto e = text.find_last_not_of(" \t");
    text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    for (const EnumName *n = t.names; n->name; ++n) {
        if (!enum_matches(text.c_str(), n->name)) continue;
        static unsigned char result;
        if (to->addr) {
            if (to->size < sizeof(unsigned char)) {
                to->size = sizeof(unsigned char);
                return False;
            }
            *reinterpret_cast<unsigned char *>(to->addr) = n->value;
        } else {
            result = n->value;
            to->addr = reinterpret_cast<XPointer>(&result);
        }
        to->size = sizeof(unsigned char);
        return True;
    }
    XtDisplayStringConversionWarning(dpy, s ? s : "", t.type);
    return False;
}

template <int K>
Boolean convert_enum_k(Display *dpy, XrmValue *, Cardinal *, XrmValue *from, XrmValue *to, XtPointer *) {
    return convert_enum(kEnumTypes[K], dpy, from, to);
}

template <int... K>
void register_enum_converters(std::integer_sequence<int, K...>) {
    (XtSetTypeConverter(XtRString, kEnumTypes[K].type, convert_enum_k<K>, nullptr, 0, XtCacheNone, nullptr), ...);
}

// ---- Sizes ----------------------------------------------------------------

int pixels_per_mm(Widget w) {
    Screen *s = XtScreen(w);
    int wmm = WidthMMOfScreen(s), hmm = HeightMMOfScreen(s);
    int horiz = wmm > 0 ? WidthOfScreen(s) / wmm : 0;
    int vert = hmm > 0 ? HeightOfScreen(s) / hmm : 0;
    return (horiz + vert) / 2;
}

int em_width(XmtLayoutWidget lw) {
    if (lw->layout.font) {
        XCharStruct *cs = nullptr;
        XFontStruct *f = lw->layout.font;
        if (f->per_char && 'M' >= f->min_char_or_byte2 && 'M' <= f->max_char_or_byte2)
            cs = &f->per_char['M' - f->min_char_or_byte2];
        return cs ? cs->width : f->max_bounds.width;
    }
    if (!lw->layout.font_list) return 0;
    XmString m = XmStringCreate(const_cast<char *>("M"), const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    int width = XmStringWidth(lw->layout.font_list, m);
    XmStringFree(m);
    return width;
}

int convert_size(XmtLayoutWidget lw, double size, lay::Unit unit) {
    const double ppmm = lw->layout.pixels_per_mm;
    double px = 0;
    switch (unit) {
    case lay::Unit::Pixels: px = size; break;
    case lay::Unit::Points: px = size / 72 * 25.4 * ppmm; break;
    case lay::Unit::Inches: px = size * 25.4 * ppmm; break;
    case lay::Unit::Millimeters: px = size * ppmm; break;
    case lay::Unit::Ems: px = size * em_width(lw); break;
    case lay::Unit::Ens: px = size * em_width(lw) / 2; break;
    }
    return static_cast<int>(std::trunc(px));
}

Dimension to_dimension(int px) { return static_cast<Dimension>(std::clamp(px, 0, 0x7fff)); }

// ---- Class methods ---------------------------------------------------------

void class_initialize() {
    register_enum_converters(std::make_integer_sequence<int, static_cast<int>(std::size(kEnumTypes))>{});
}

void layout_now(Widget w, bool ask_parent);
void apply_string(Widget w, String layout);

void make_gcs(XmtLayoutWidget lw) {
    XGCValues v;
    v.foreground = lw->manager.foreground;
    v.background = lw->core.background_pixel;
    lw->layout.text_gc = XtAllocateGC(reinterpret_cast<Widget>(lw), 0, GCForeground | GCBackground, &v,
                                      GCFont | GCClipMask | GCClipXOrigin | GCClipYOrigin, 0);
    lw->layout.line_gc = XtGetGC(reinterpret_cast<Widget>(lw), GCForeground | GCBackground, &v);
}

void free_gcs(XmtLayoutWidget lw) {
    XtReleaseGC(reinterpret_cast<Widget>(lw), lw->layout.text_gc);
    XtReleaseGC(reinterpret_cast<Widget>(lw), lw->layout.line_gc);
}

XmFontList copy_font_list(Widget w, XmFontList given) {
    if (given) return XmFontListCopy(given);
    XmFontList def = XmeGetDefaultRenderTable(w, XmLABEL_FONTLIST);
    return def ? XmFontListCopy(def) : nullptr;
}

void initialize(Widget, Widget new_w, ArgList, Cardinal *) {
    XmtLayoutWidget lw = lw_of(new_w);
    XmtLayoutPart &p = lw->layout;
    p.font_list = copy_font_list(new_w, p.font_list);
    p.layout = p.layout ? XtNewString(p.layout) : nullptr;
    p.pixels_per_mm = pixels_per_mm(new_w);
    p.state = new State;
    p.disabled = 0;
    p.pending_layout = False;
    p.in_layout = False;
    p.next_position = 0;
    p.topbox = nullptr;
    make_gcs(lw);

    Arg a[1];
    XtSetArg(a[0], XmNorientation, p.orientation);
    p.topbox = XtCreateManagedWidget("topbox", xmtLayoutBoxGadgetClass, new_w, a, 1);

    if (p.layout) apply_string(new_w, p.layout);
}

void destroy(Widget w) {
    XmtLayoutWidget lw = lw_of(w);
    if (lw->layout.font_list) XmFontListFree(lw->layout.font_list);
    XtFree(const_cast<char *>(lw->layout.layout));
    free_gcs(lw);
    delete state_of(w);
    lw->layout.state = nullptr;
}

bool is_our_gadget(Widget w);

// A new layout string replaces the old one: the gadgets the old one made go,
// its held items are dropped, and the children in its boxes return to
// topbox until the new string names them.
void forget_string(Widget w) {
    XmtLayoutWidget lw = lw_of(w);
    State *st = state_of(w);
    st->held.clear();
    std::vector<Widget> gone;
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        if (c != lw->layout.topbox && is_our_gadget(c) && !c->core.being_destroyed) gone.push_back(c);
    }
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        if (std::find(gone.begin(), gone.end(), cons(c)->in) != gone.end()) {
            cons(c)->in = nullptr;
            cons(c)->order = kFreeChildOrder + st->free_children++;
        }
    }
    for (Widget g : gone) XtDestroyWidget(g);
}

Boolean set_values(Widget old_w, Widget, Widget new_w, ArgList, Cardinal *) {
    XmtLayoutWidget o = lw_of(old_w), n = lw_of(new_w);
    bool relayout = false;
    if (n->layout.font_list != o->layout.font_list) {
        if (o->layout.font_list) XmFontListFree(o->layout.font_list);
        n->layout.font_list = copy_font_list(new_w, n->layout.font_list);
        relayout = true;
    }
    if (n->layout.font != o->layout.font) relayout = true;
    if (n->manager.foreground != o->manager.foreground || n->core.background_pixel != o->core.background_pixel) {
        free_gcs(o);
        make_gcs(n);
    }
    if (n->layout.orientation != o->layout.orientation && n->layout.topbox) {
        reinterpret_cast<XmtLayoutBoxRec *>(n->layout.topbox)->box.orientation = n->layout.orientation;
        relayout = true;
    }
    if (n->layout.layout != o->layout.layout) {
        XtFree(const_cast<char *>(o->layout.layout));
        n->layout.layout = n->layout.layout ? XtNewString(n->layout.layout) : nullptr;
        if (n->layout.layout) {
            if (xmtLayoutClassRec.layout_class.parser) forget_string(new_w);
            apply_string(new_w, n->layout.layout);
        }
        relayout = true;
    }
    if (relayout) layout_now(new_w, true);
    return relayout ? True : False;
}

// Applies the constraints an item of the string sets to `child`.
void apply_item(XmtLayoutWidget lw, Widget child, const lay::Constraints &c) {
    XmtLayoutConstraintsPart *k = cons(child);
    auto px = [&](const lay::Size &s) { return to_dimension(convert_size(lw, s.value, s.unit)); };
    if (c.width.set) k->width = std::max<Dimension>(1, px(c.width));
    if (c.height.set) k->height = std::max<Dimension>(1, px(c.height));
    if (c.fixed) k->stretch = k->shrink = 0;
    if (c.stretch >= 0) k->stretch = c.stretch;
    if (c.shrink >= 0) k->shrink = c.shrink;
    if (c.margin_width.set) k->margin_width = px(c.margin_width);
    if (c.margin_height.set) k->margin_height = px(c.margin_height);
    if (c.has_caption) {
        if (k->caption) XmStringFree(k->caption);
        XmString s = XmtCreateXmString(const_cast<char *>(c.caption.c_str()));
        k->caption = s ? s : XmStringCreateLocalized(const_cast<char *>(c.caption.c_str()));
    }
    switch (c.caption_position) {
    case lay::CaptionPosition::Unset: break;
    case lay::CaptionPosition::Left: k->caption_position = XmtLayoutLeft; break;
    case lay::CaptionPosition::Right: k->caption_position = XmtLayoutRight; break;
    case lay::CaptionPosition::Top: k->caption_position = XmtLayoutTop; break;
    case lay::CaptionPosition::Bottom: k->caption_position = XmtLayoutBottom; break;
    }
    switch (c.caption_justification) {
    case lay::Justification::Unset: break;
    case lay::Justification::Beginning: k->caption_justification = XmtLayoutFlushLeft; break;
    case lay::Justification::Centered: k->caption_justification = XmtLayoutCentered; break;
    case lay::Justification::End: k->caption_justification = XmtLayoutFlushRight; break;
    }
    switch (c.caption_alignment) {
    case lay::Justification::Unset: break;
    case lay::Justification::Beginning: k->caption_alignment = XmALIGNMENT_BEGINNING; break;
    case lay::Justification::Centered: k->caption_alignment = XmALIGNMENT_CENTER; break;
    case lay::Justification::End: k->caption_alignment = XmALIGNMENT_END; break;
    }
    if (c.caption_margin.set) k->caption_margin = px(c.caption_margin);
    switch (c.frame_type) {
    case lay::FrameType::NoFrame:
        // A line type alone frames the whole item.
        if (c.frame_line != lay::FrameLine::Unset) k->frame_type = XmtLayoutFrameBox;
        break;
    case lay::FrameType::Box: k->frame_type = XmtLayoutFrameBox; break;
    case lay::FrameType::Left: k->frame_type = XmtLayoutFrameLeft; break;
    case lay::FrameType::Right: k->frame_type = XmtLayoutFrameRight; break;
    case lay::FrameType::Top: k->frame_type = XmtLayoutFrameTop; break;
    case lay::FrameType::Bottom: k->frame_type = XmtLayoutFrameBottom; break;
    }
    switch (c.frame_line) {
    case lay::FrameLine::Unset: break;
    case lay::FrameLine::Etched: k->frame_line_type = XmtLayoutFrameEtchedIn; break;
    case lay::FrameLine::EtchedOut: k->frame_line_type = XmtLayoutFrameEtchedOut; break;
    case lay::FrameLine::ShadowIn: k->frame_line_type = XmtLayoutFrameShadowIn; break;
    case lay::FrameLine::ShadowOut: k->frame_line_type = XmtLayoutFrameShadowOut; break;
    case lay::FrameLine::Single: k->frame_line_type = XmtLayoutFrameSingleLine; break;
    case lay::FrameLine::Double: k->frame_line_type = XmtLayoutFrameDoubleLine; break;
    }
    switch (c.frame_position) {
    case lay::FramePosition::Unset: break;
    case lay::FramePosition::Inside: k->frame_position = XmtLayoutFrameInside; break;
    case lay::FramePosition::Through: k->frame_position = XmtLayoutFrameThrough; break;
    case lay::FramePosition::Outside: k->frame_position = XmtLayoutFrameOutside; break;
    }
    if (c.frame_margin.set) k->frame_margin = px(c.frame_margin);
    if (c.frame_thickness.set) k->frame_thickness = px(c.frame_thickness);
}

bool is_our_gadget(Widget w) { return XtIsSubclass(w, xmtLayoutGadgetClass); }

void constraint_initialize(Widget, Widget new_w, ArgList, Cardinal *) {
    Widget parent = XtParent(new_w);
    XmtLayoutWidget lw = lw_of(parent);
    XmtLayoutConstraintsPart *k = cons(new_w);
    if (k->caption) k->caption = XmStringCopy(k->caption);
    k->pref_width = new_w->core.width;
    k->pref_height = new_w->core.height;
    k->placed = False;
    k->caption_rect = XRectangle{0, 0, 0, 0};
    k->frame_rect = XRectangle{0, 0, 0, 0};
    State *st = state_of(parent);
    if (!st || st->building || !lw->layout.topbox) {
        k->order = lw->layout.next_position++;
        return;
    }
    const char *name = XtName(new_w);
    // The last item of that name holds the child's place.
    for (auto it = st->held.rbegin(); it != st->held.rend(); ++it) {
        if (it->name != name) continue;
        k->in = it->box;
        k->order = it->order;
        apply_item(lw, new_w, it->constraints);
        st->held.erase(std::next(it).base());
        return;
    }
    k->order = kFreeChildOrder + st->free_children++;
}

void constraint_destroy(Widget w) {
    XmtLayoutConstraintsPart *k = cons(w);
    if (k->caption) XmStringFree(k->caption);
    k->caption = nullptr;
    // Items in a box that goes away fall back to topbox.
    Widget parent = XtParent(w);
    if (!parent || parent->core.being_destroyed) return;
    XmtLayoutWidget lw = lw_of(parent);
    if (lw->layout.topbox == w) lw->layout.topbox = nullptr;
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        if (c != w && cons(c)->in == w) cons(c)->in = nullptr;
    }
    if (State *st = state_of(parent))
        for (Held &h : st->held)
            if (h.box == w) h.box = lw->layout.topbox;
}

Boolean constraint_set_values(Widget old_w, Widget, Widget new_w, ArgList, Cardinal *) {
    XmtLayoutConstraintsPart *o = cons(old_w), *n = cons(new_w);
    if (n->caption != o->caption) {
        if (o->caption) XmStringFree(o->caption);
        n->caption = n->caption ? XmStringCopy(n->caption) : nullptr;
    }
    if (std::memcmp(o, n, XtOffsetOf(XmtLayoutConstraintsPart, order)) != 0 && XtIsManaged(new_w)) {
        // `new_w` is the live child: its record already holds the new values.
        layout_now(XtParent(new_w), true);
    }
    return False;
}

// ---- Geometry ---------------------------------------------------------------

struct Snapshot {
    std::vector<lay::Item> items;
    std::vector<Widget> widgets;  // the widget of each item
    int root = -1;
};

lay::Decor decor_of(XmtLayoutWidget lw, Widget child) {
    const XmtLayoutConstraintsPart *k = cons(child);
    lay::Decor d;
    d.margin_width = k->margin_width;
    d.margin_height = k->margin_height;
    if (k->caption && lw->layout.font_list) {
        Dimension cw = 0, ch = 0;
        XmStringExtent(lw->layout.font_list, k->caption, &cw, &ch);
        d.caption = true;
        d.caption_width = cw;
        d.caption_height = ch;
        switch (k->caption_position) {
        case XmtLayoutTop: d.caption_side = lay::Side::Top; break;
        case XmtLayoutBottom: d.caption_side = lay::Side::Bottom; break;
        case XmtLayoutRight: d.caption_side = lay::Side::Right; break;
        default: d.caption_side = lay::Side::Left; break;
        }
        d.caption_justify = k->caption_justification == XmtLayoutFlushLeft    ? lay::Align::Begin
                            : k->caption_justification == XmtLayoutFlushRight ? lay::Align::End
                                                                              : lay::Align::Center;
        d.caption_margin = k->caption_margin;
    }
    switch (k->frame_type) {
    case XmtLayoutFrameBox: d.frame_left = d.frame_right = d.frame_top = d.frame_bottom = true; break;
    case XmtLayoutFrameLeft: d.frame_left = true; break;
    case XmtLayoutFrameRight: d.frame_right = true; break;
    case XmtLayoutFrameTop: d.frame_top = true; break;
    case XmtLayoutFrameBottom: d.frame_bottom = true; break;
    default: break;
    }
    d.frame_at = k->frame_position == XmtLayoutFrameOutside   ? lay::FrameAt::Outside
                 : k->frame_position == XmtLayoutFrameThrough ? lay::FrameAt::Through
                                                              : lay::FrameAt::Inside;
    d.frame_margin = k->frame_margin;
    d.frame_thickness = k->frame_thickness;
    return d;
}

Snapshot snapshot(XmtLayoutWidget lw) {
    Snapshot s;
    Widget top = lw->layout.topbox;
    if (!top || !XtIsManaged(top)) return s;
    std::map<Widget, int> index;
    std::vector<Widget> kids;
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        if (XtIsManaged(c) && !c->core.being_destroyed) kids.push_back(c);
    }
    for (Widget c : kids) {
        index[c] = static_cast<int>(s.items.size());
        s.widgets.push_back(c);
        lay::Item it;
        const XmtLayoutConstraintsPart *k = cons(c);
        it.stretch = k->stretch;
        it.shrink = k->shrink;
        it.decor = decor_of(lw, c);
        if (XtIsSubclass(c, xmtLayoutBoxGadgetClass)) {
            auto *b = &reinterpret_cast<XmtLayoutBoxRec *>(c)->box;
            it.box = true;
            it.axis = b->orientation == XmVERTICAL ? lay::Axis::Vertical : lay::Axis::Horizontal;
            it.equal = b->equal;
            it.space = b->space;
            it.item_stretch = b->item_stretch;
        } else {
            int w = 0, h = 0;
            if (XtIsSubclass(c, xmtLayoutStringGadgetClass)) {
                XmString str = reinterpret_cast<XmtLayoutStringRec *>(c)->string.label_string;
                if (str && lw->layout.font_list) {
                    Dimension sw = 0, sh = 0;
                    XmStringExtent(lw->layout.font_list, str, &sw, &sh);
                    w = sw;
                    h = sh;
                }
            } else if (XtIsSubclass(c, xmtLayoutSeparatorGadgetClass)) {
                bool vert = reinterpret_cast<XmtLayoutSeparatorRec *>(c)->separator.orientation == XmVERTICAL;
                (vert ? w : h) = 2;
            } else if (!is_our_gadget(c)) {
                w = k->pref_width + 2 * c->core.border_width;
                h = k->pref_height + 2 * c->core.border_width;
            }
            if (k->width) w = k->width + 2 * c->core.border_width;
            if (k->height) h = k->height + 2 * c->core.border_width;
            it.width = w;
            it.height = h;
        }
        s.items.push_back(it);
    }
    s.root = index[top];
    // Membership and order: each child joins its layoutIn box (topbox when
    // that is not a managed box of this layout).
    std::vector<std::vector<std::pair<int, int>>> members(s.items.size());
    for (std::size_t i = 0; i < s.widgets.size(); ++i) {
        Widget c = s.widgets[i];
        if (c == top) continue;
        Widget in = cons(c)->in;
        auto f = in ? index.find(in) : index.end();
        int box = (f != index.end() && s.items[f->second].box) ? f->second : s.root;
        members[box].push_back({cons(c)->order, static_cast<int>(i)});
    }
    for (std::size_t b = 0; b < members.size(); ++b) {
        std::stable_sort(members[b].begin(), members[b].end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        for (auto &m : members[b]) s.items[b].items.push_back(m.second);
    }
    return s;
}

lay::Extent preferred_of(XmtLayoutWidget lw, const Snapshot &s) {
    lay::Extent e = lay::preferred_size(s.items, s.root);
    e.width += 2 * lw->bulletin_board.margin_width;
    e.height += 2 * lw->bulletin_board.margin_height;
    return {std::max(1, e.width), std::max(1, e.height)};
}

XRectangle to_xrect(const lay::Rect &r) {
    return XRectangle{static_cast<short>(r.x), static_cast<short>(r.y), to_dimension(r.width),
                      to_dimension(r.height)};
}

void layout_now(Widget w, bool ask_parent) {
    XmtLayoutWidget lw = lw_of(w);
    if (lw->core.being_destroyed) return;
    if (lw->layout.disabled > 0) {
        lw->layout.pending_layout = True;
        return;
    }
    if (lw->layout.in_layout) return;
    lw->layout.in_layout = True;

    Snapshot s = snapshot(lw);
    if (ask_parent) {
        lay::Extent pref = preferred_of(lw, s);
        Dimension cw = lw->core.width, ch = lw->core.height;
        Dimension want_w = to_dimension(pref.width), want_h = to_dimension(pref.height);
        switch (lw->bulletin_board.resize_policy) {
        case XmRESIZE_NONE:
            if (cw && ch) want_w = cw, want_h = ch;
            break;
        case XmRESIZE_GROW:
            want_w = std::max(want_w, cw);
            want_h = std::max(want_h, ch);
            break;
        default: break;
        }
        if (want_w != cw || want_h != ch) {
            Dimension rw = 0, rh = 0;
            if (XtMakeResizeRequest(w, want_w, want_h, &rw, &rh) == XtGeometryAlmost)
                XtMakeResizeRequest(w, rw, rh, nullptr, nullptr);
        }
    }

    const int mw = lw->bulletin_board.margin_width, mh = lw->bulletin_board.margin_height;
    lay::Rect area{mw, mh, std::max(0, lw->core.width - 2 * mw), std::max(0, lw->core.height - 2 * mh)};
    std::vector<lay::Placement> placed = lay::solve(s.items, s.root, area);
    for (std::size_t i = 0; i < s.widgets.size(); ++i) {
        Widget c = s.widgets[i];
        XmtLayoutConstraintsPart *k = cons(c);
        const lay::Placement &p = placed[i];
        k->placed = p.placed;
        if (!p.placed) continue;
        k->caption_rect = to_xrect(p.caption);
        k->frame_rect = to_xrect(p.frame);
        Dimension bw = c->core.border_width;
        int width = std::max(1, p.core.width - 2 * bw), height = std::max(1, p.core.height - 2 * bw);
        if (c->core.x != p.core.x || c->core.y != p.core.y || c->core.width != width ||
            c->core.height != height)
            XtConfigureWidget(c, static_cast<Position>(p.core.x), static_cast<Position>(p.core.y),
                              to_dimension(width), to_dimension(height), bw);
    }
    if (XtIsRealized(w)) XClearArea(XtDisplay(w), XtWindow(w), 0, 0, 0, 0, True);
    lw->layout.in_layout = False;
}

void change_managed(Widget w) { layout_now(w, true); }

void resize(Widget w) { layout_now(w, false); }

XtGeometryResult query_geometry(Widget w, XtWidgetGeometry *request, XtWidgetGeometry *reply) {
    XmtLayoutWidget lw = lw_of(w);
    lay::Extent pref = preferred_of(lw, snapshot(lw));
    reply->request_mode = CWWidth | CWHeight;
    reply->width = to_dimension(pref.width);
    reply->height = to_dimension(pref.height);
    if ((request->request_mode & (CWWidth | CWHeight)) == (CWWidth | CWHeight) &&
        request->width == reply->width && request->height == reply->height)
        return XtGeometryYes;
    if (reply->width == w->core.width && reply->height == w->core.height) return XtGeometryNo;
    return XtGeometryAlmost;
}

// Children are placed only by the layout: moves are refused, and so are
// sizes in a dimension fixed by layoutWidth / layoutHeight.
XtGeometryResult geometry_manager(Widget child, XtWidgetGeometry *req, XtWidgetGeometry *reply) {
    XmtLayoutConstraintsPart *k = cons(child);
    XtGeometryMask mode = req->request_mode;
    XtGeometryMask granted = 0, refused = 0;
    if ((mode & CWX) && req->x != child->core.x) refused |= CWX;
    if ((mode & CWY) && req->y != child->core.y) refused |= CWY;
    if ((mode & CWWidth) && req->width != child->core.width) (k->width ? refused : granted) |= CWWidth;
    if ((mode & CWHeight) && req->height != child->core.height) (k->height ? refused : granted) |= CWHeight;
    if ((mode & CWBorderWidth) && req->border_width != child->core.border_width) granted |= CWBorderWidth;
    if (!granted) return refused ? XtGeometryNo : XtGeometryYes;
    if (refused) {
        reply->request_mode = granted;
        reply->width = (granted & CWWidth) ? req->width : child->core.width;
        reply->height = (granted & CWHeight) ? req->height : child->core.height;
        reply->border_width = (granted & CWBorderWidth) ? req->border_width : child->core.border_width;
        return XtGeometryAlmost;
    }
    if (mode & XtCWQueryOnly) return XtGeometryYes;
    if (!XtIsManaged(child)) {
        if (granted & CWWidth) k->pref_width = child->core.width = req->width;
        if (granted & CWHeight) k->pref_height = child->core.height = req->height;
        if (granted & CWBorderWidth) child->core.border_width = req->border_width;
        return XtGeometryYes;
    }
    // Try the new size; when the layout needs another size of its own and
    // its parent will not give it, the child keeps its size.
    Widget w = XtParent(child);
    XmtLayoutWidget lw = lw_of(w);
    const Dimension old_w = k->pref_width, old_h = k->pref_height, old_bw = child->core.border_width;
    if (granted & CWWidth) k->pref_width = req->width;
    if (granted & CWHeight) k->pref_height = req->height;
    if (granted & CWBorderWidth) child->core.border_width = req->border_width;
    lay::Extent pref = preferred_of(lw, snapshot(lw));
    const bool fits = pref.width <= lw->core.width && pref.height <= lw->core.height;
    if (!fits && lw->bulletin_board.resize_policy != XmRESIZE_NONE) {
        Dimension want_w = to_dimension(std::max<int>(pref.width, lw->bulletin_board.resize_policy == XmRESIZE_GROW
                                                                      ? lw->core.width
                                                                      : 0));
        Dimension want_h = to_dimension(std::max<int>(pref.height, lw->bulletin_board.resize_policy == XmRESIZE_GROW
                                                                       ? lw->core.height
                                                                       : 0));
        XtWidgetGeometry ask{}, answer{};
        ask.request_mode = CWWidth | CWHeight | XtCWQueryOnly;
        ask.width = want_w;
        ask.height = want_h;
        if (XtMakeGeometryRequest(w, &ask, &answer) != XtGeometryYes) {
            k->pref_width = old_w;
            k->pref_height = old_h;
            child->core.border_width = old_bw;
            return XtGeometryNo;
        }
    } else if (!fits) {
        k->pref_width = old_w;
        k->pref_height = old_h;
        child->core.border_width = old_bw;
        return XtGeometryNo;
    }
    layout_now(w, true);
    return XtGeometryDone;
}

// ---- Drawing ----------------------------------------------------------------

void fill(Display *d, Drawable win, GC gc, int x, int y, int w, int h) {
    if (w > 0 && h > 0) XFillRectangle(d, win, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// A line of `t` pixels filling the rectangle, in the frame's line type.
void draw_edge(XmtLayoutWidget lw, const XmtLayoutConstraintsPart *k, int x, int y, int w, int h, bool vertical) {
    Display *d = XtDisplay(reinterpret_cast<Widget>(lw));
    Window win = XtWindow(reinterpret_cast<Widget>(lw));
    int t = k->frame_thickness;
    unsigned char sep;
    switch (k->frame_line_type) {
    case XmtLayoutFrameSingleLine: fill(d, win, lw->layout.line_gc, x, y, w, h); return;
    case XmtLayoutFrameDoubleLine: {
        int a = std::max(1, t / 3);
        if (vertical) {
            fill(d, win, lw->layout.line_gc, x, y, a, h);
            fill(d, win, lw->layout.line_gc, x + w - a, y, a, h);
        } else {
            fill(d, win, lw->layout.line_gc, x, y, w, a);
            fill(d, win, lw->layout.line_gc, x, y + h - a, w, a);
        }
        return;
    }
    case XmtLayoutFrameEtchedOut:
    case XmtLayoutFrameShadowOut: sep = XmSHADOW_ETCHED_OUT; break;
    default: sep = XmSHADOW_ETCHED_IN; break;
    }
    XmeDrawSeparator(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, lw->layout.line_gc, x, y, w, h,
                     t, 0, vertical ? XmVERTICAL : XmHORIZONTAL, sep);
}

void draw_frame(XmtLayoutWidget lw, const XmtLayoutConstraintsPart *k) {
    const XRectangle &r = k->frame_rect;
    const int t = k->frame_thickness;
    if (k->frame_type == XmtLayoutFrameNone || r.width == 0 || r.height == 0 || t == 0) return;
    Display *d = XtDisplay(reinterpret_cast<Widget>(lw));
    Window win = XtWindow(reinterpret_cast<Widget>(lw));
    switch (k->frame_type) {
    case XmtLayoutFrameLeft: draw_edge(lw, k, r.x, r.y, t, r.height, true); return;
    case XmtLayoutFrameRight: draw_edge(lw, k, r.x + r.width - t, r.y, t, r.height, true); return;
    case XmtLayoutFrameTop: draw_edge(lw, k, r.x, r.y, r.width, t, false); return;
    case XmtLayoutFrameBottom: draw_edge(lw, k, r.x, r.y + r.height - t, r.width, t, false); return;
    default: break;
    }
    unsigned int type;
    switch (k->frame_line_type) {
    case XmtLayoutFrameShadowIn: type = XmSHADOW_IN; break;
    case XmtLayoutFrameShadowOut: type = XmSHADOW_OUT; break;
    case XmtLayoutFrameEtchedOut: type = XmSHADOW_ETCHED_OUT; break;
    case XmtLayoutFrameEtchedIn: type = XmSHADOW_ETCHED_IN; break;
    default: {
        int a = k->frame_line_type == XmtLayoutFrameDoubleLine ? std::max(1, t / 3) : t;
        for (int off : {0, t - a}) {
            if (off < 0 || (off > 0 && k->frame_line_type != XmtLayoutFrameDoubleLine)) continue;
            int x = r.x + off, y = r.y + off, w = r.width - 2 * off, h = r.height - 2 * off;
            fill(d, win, lw->layout.line_gc, x, y, w, a);
            fill(d, win, lw->layout.line_gc, x, y + h - a, w, a);
            fill(d, win, lw->layout.line_gc, x, y, a, h);
            fill(d, win, lw->layout.line_gc, x + w - a, y, a, h);
        }
        return;
    }
    }
    XmeDrawShadows(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, r.x, r.y, r.width, r.height,
                   static_cast<Dimension>(t), type);
}

void draw_string(XmtLayoutWidget lw, XmString s, int x, int y, int width, unsigned char alignment) {
    if (!s || !lw->layout.font_list) return;
    XmStringDraw(XtDisplay(reinterpret_cast<Widget>(lw)), XtWindow(reinterpret_cast<Widget>(lw)),
                 lw->layout.font_list, s, lw->layout.text_gc, static_cast<Position>(x), static_cast<Position>(y),
                 to_dimension(width), alignment, XmSTRING_DIRECTION_L_TO_R, nullptr);
}

void expose(Widget w, XEvent *event, Region region) {
    XmtLayoutWidget lw = lw_of(w);
    Display *d = XtDisplay(w);
    Window win = XtWindow(w);
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        if (!XtIsManaged(c)) continue;
        const XmtLayoutConstraintsPart *k = cons(c);
        if (!k->placed) continue;
        draw_frame(lw, k);
        if (k->caption && k->caption_rect.width)
            draw_string(lw, k->caption, k->caption_rect.x, k->caption_rect.y, k->caption_rect.width,
                        k->caption_alignment);
        if (XtIsSubclass(c, xmtLayoutStringGadgetClass)) {
            draw_string(lw, reinterpret_cast<XmtLayoutStringRec *>(c)->string.label_string, c->core.x, c->core.y,
                        c->core.width, XmALIGNMENT_CENTER);
        } else if (XtIsSubclass(c, xmtLayoutSeparatorGadgetClass)) {
            bool vert = reinterpret_cast<XmtLayoutSeparatorRec *>(c)->separator.orientation == XmVERTICAL;
            XmeDrawSeparator(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, lw->layout.line_gc,
                             c->core.x, c->core.y, c->core.width, c->core.height, 2, 0,
                             vert ? XmVERTICAL : XmHORIZONTAL, XmSHADOW_ETCHED_IN);
        } else if (XmIsGadget(c)) {
            XtExposeProc ex = XtClass(c)->core_class.expose;
            if (ex) ex(c, event, region);
        }
    }
}

// ---- Class record -----------------------------------------------------------

}  // namespace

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

namespace {

void apply_string(Widget w, String layout) {
    XmtLayoutParserProc parser = xmtLayoutClassRec.layout_class.parser;
    if (!parser) {
        XmtWidgetWarningMsg(w, "XmtLayout", "noParser",
                            "%s: no layout parser is registered (call XmtRegisterLayoutParser); "
                            "the layout string is not applied",
                            XtName(w));
        return;
    }
    parser(w, layout);
}

}  // namespace

namespace xmt::detail {

bool is_layout(Widget w) { return w && XtIsSubclass(w, xmtLayoutWidgetClass); }
bool is_layout_box(Widget w) { return w && XtIsSubclass(w, xmtLayoutBoxGadgetClass); }

void layout_changed(Widget w) {
    if (is_layout(w)) layout_now(w, true);
}

int layout_size_to_pixels(Widget w, const layout::Size &size) {
    return is_layout(w) ? convert_size(lw_of(w), size.value, size.unit) : 0;
}

void layout_build(Widget w, Widget box, const std::vector<layout::Node> &items) {
    XmtLayoutWidget lw = lw_of(w);
    State *st = state_of(w);
    const bool was_building = st->building;
    st->building = true;
    XmtLayoutDisableLayout(w);
    for (const layout::Node &node : items) {
        const int order = lw->layout.next_position++;
        if (node.kind == layout::NodeKind::Child) {
            Widget existing = nullptr;
            for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
                Widget c = lw->composite.children[i];
                if (!is_our_gadget(c) && node.name == XtName(c)) existing = c;
            }
            if (existing) {
                cons(existing)->in = box;
                cons(existing)->order = order;
                apply_item(lw, existing, node.constraints);
            } else {
                st->held.push_back(Held{node.name, box, order, node.constraints});
            }
            continue;
        }
        Widget g = nullptr;
        const char *name = node.name.empty() ? nullptr : node.name.c_str();
        switch (node.kind) {
        case layout::NodeKind::Row:
        case layout::NodeKind::Col: {
            Arg a[2];
            XtSetArg(a[0], XmNorientation, node.kind == layout::NodeKind::Row ? XmHORIZONTAL : XmVERTICAL);
            XtSetArg(a[1], XmtNequal, node.equal ? True : False);
            g = XtCreateWidget(name ? name : (node.kind == layout::NodeKind::Row ? "row" : "col"),
                               xmtLayoutBoxGadgetClass, w, a, 2);
            break;
        }
        case layout::NodeKind::String: {
            Arg a[1];
            XtSetArg(a[0], XmtNlabel, node.text.c_str());
            g = XtCreateWidget(name ? name : "string", xmtLayoutStringGadgetClass, w, a, 1);
            break;
        }
        case layout::NodeKind::Space:
            g = XtCreateWidget(name ? name : "space", xmtLayoutSpaceGadgetClass, w, nullptr, 0);
            break;
        case layout::NodeKind::Separator: {
            Arg a[1];
            auto *bx = reinterpret_cast<XmtLayoutBoxRec *>(box);
            // A separator runs across its box.
            XtSetArg(a[0], XmNorientation, bx->box.orientation == XmHORIZONTAL ? XmVERTICAL : XmHORIZONTAL);
            g = XtCreateWidget(name ? name : "separator", xmtLayoutSeparatorGadgetClass, w, a, 1);
            break;
        }
        case layout::NodeKind::Child: break;
        }
        if (!g) continue;
        cons(g)->in = box;
        cons(g)->order = order;
        apply_item(lw, g, node.constraints);
        if (node.kind == layout::NodeKind::Row || node.kind == layout::NodeKind::Col) layout_build(w, g, node.items);
        XtManageChild(g);
    }
    XmtLayoutEnableLayout(w);
    st->building = was_building;
}

}  // namespace xmt::detail

extern "C" Widget XmtCreateLayout(Widget parent, String name, ArgList args, Cardinal num_args) {
    return XtCreateWidget(name, xmtLayoutWidgetClass, parent, args, num_args);
}

extern "C" int XmtLayoutConvertSizeToPixels(Widget w, double size, XmtLayoutUnitType units) {
    if (!xmt::detail::is_layout(w)) return 0;
    lay::Unit u = lay::Unit::Pixels;
    switch (units) {
    case XmtLayoutPoints: u = lay::Unit::Points; break;
    case XmtLayoutInches: u = lay::Unit::Inches; break;
    case XmtLayoutMillimeters: u = lay::Unit::Millimeters; break;
    case XmtLayoutEms: u = lay::Unit::Ems; break;
    case XmtLayoutEns: u = lay::Unit::Ens; break;
    }
    return convert_size(lw_of(w), size, u);
}

extern "C" void XmtLayoutDisableLayout(Widget w) {
    if (xmt::detail::is_layout(w)) ++lw_of(w)->layout.disabled;
}

extern "C" void XmtLayoutEnableLayout(Widget w) {
    if (!xmt::detail::is_layout(w)) return;
    XmtLayoutWidget lw = lw_of(w);
    if (lw->layout.disabled > 0 && --lw->layout.disabled == 0 && lw->layout.pending_layout) {
        lw->layout.pending_layout = False;
        layout_now(w, true);
    }
}
