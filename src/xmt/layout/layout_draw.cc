// The XmtLayout's drawing: its two GCs, and on expose the frames and
// captions of its items (in the rectangles the last layout left in their
// constraint records), its string and separator gadgets, and then any other
// gadget child by its own expose method.
#include "layout_internal.h"
#include "xt_guard.h"

#include <Xm/DrawP.h>
#include <Xm/XmP.h>

#include <algorithm>

namespace xmt::detail {
namespace {

namespace lay = xmt::layout;

// Skips empty or negative sizes before the unsigned casts; a negative width cast to unsigned would
// otherwise become a huge rectangle.
void fill(Display *d, Drawable win, GC gc, int x, int y, int w, int h) {
    if (w > 0 && h > 0) XFillRectangle(d, win, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// A line of `t` pixels filling the rectangle, in the frame's line type.
void draw_edge(XmtLayoutWidget lw, const XmtLayoutConstraintsPart *k, int x, int y, int w, int h, bool vertical) {
    Display *d = XtDisplay(reinterpret_cast<Widget>(lw));
    Window win = XtWindow(reinterpret_cast<Widget>(lw));
    // The rectangle passed in is already one edge strip, t pixels thick across and the frame's
    // length along; a single line simply fills it.
    int t = k->frame_thickness;
    unsigned char sep;
    switch (static_cast<lay::FrameLine>(k->frame_line_type)) {
    case lay::FrameLine::SingleLine: fill(d, win, lw->layout.line_gc, x, y, w, h); return;
    case lay::FrameLine::DoubleLine: {
        // A double line puts two strips of a = max(1, t/3) pixels at the two outer sides of the
        // strip; for t = 7, a = 2, so strips sit at offsets 0 and 5 with a 3-pixel gap.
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
    // Both "out" line types map to an etched-out separator; ShadowIn, EtchedIn and any other value
    // map to etched-in.
    case lay::FrameLine::EtchedOut:
    case lay::FrameLine::ShadowOut: sep = XmSHADOW_ETCHED_OUT; break;
    default: sep = XmSHADOW_ETCHED_IN; break;
    }
    // Draws with shadow thickness t and margin 0, filling the whole strip.
    XmeDrawSeparator(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, lw->layout.line_gc, x, y, w, h, t,
                     0, vertical ? XmVERTICAL : XmHORIZONTAL, sep);
}

// Draws from frame_rect as the last layout left it; nothing is drawn for NoFrame, a zero-sized
// rectangle or a zero thickness.
void draw_frame(XmtLayoutWidget lw, const XmtLayoutConstraintsPart *k) {
    const XRectangle &r = k->frame_rect;
    const int t = k->frame_thickness;
    const auto type = static_cast<lay::FrameType>(k->frame_type);
    const auto line = static_cast<lay::FrameLine>(k->frame_line_type);
    if (type == lay::FrameType::NoFrame || r.width == 0 || r.height == 0 || t == 0) return;
    Display *d = XtDisplay(reinterpret_cast<Widget>(lw));
    Window win = XtWindow(reinterpret_cast<Widget>(lw));
    switch (type) {
    // One-sided frame types draw a single t-pixel edge on that side of frame_rect and stop here.
    case lay::FrameType::Left: draw_edge(lw, k, r.x, r.y, t, r.height, true); return;
    case lay::FrameType::Right: draw_edge(lw, k, r.x + r.width - t, r.y, t, r.height, true); return;
    case lay::FrameType::Top: draw_edge(lw, k, r.x, r.y, r.width, t, false); return;
    case lay::FrameType::Bottom: draw_edge(lw, k, r.x, r.y + r.height - t, r.width, t, false); return;
    default: break;
    }
    unsigned int shadow;
    switch (line) {
    case lay::FrameLine::ShadowIn: shadow = XmSHADOW_IN; break;
    case lay::FrameLine::ShadowOut: shadow = XmSHADOW_OUT; break;
    case lay::FrameLine::EtchedOut: shadow = XmSHADOW_ETCHED_OUT; break;
    case lay::FrameLine::EtchedIn: shadow = XmSHADOW_ETCHED_IN; break;
    default: {
        // Each pass draws a ring of four strips, each a pixels wide, inset by off. For a double
        // line with t = 6 on a 100x40 rectangle, a = 2: one ring at the outer edge, and a second
        // 92x32 ring inset by 4.
        int a = line == lay::FrameLine::DoubleLine ? std::max(1, t / 3) : t;
        for (int off : {0, t - a}) {
            if (off < 0 || (off > 0 && line != lay::FrameLine::DoubleLine)) continue;
            int x = r.x + off, y = r.y + off, w = r.width - 2 * off, h = r.height - 2 * off;
            fill(d, win, lw->layout.line_gc, x, y, w, a);
            fill(d, win, lw->layout.line_gc, x, y + h - a, w, a);
            fill(d, win, lw->layout.line_gc, x, y, a, h);
            fill(d, win, lw->layout.line_gc, x + w - a, y, a, h);
        }
        return;
    }
    }
    // Shadow and etched frames go around the whole frame_rect with thickness t.
    XmeDrawShadows(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, r.x, r.y, r.width, r.height,
                   static_cast<Dimension>(t), shadow);
}

// Draws nothing without a string or a font list. The text is aligned within `width` pixels
// starting at x.
void draw_string(XmtLayoutWidget lw, XmString s, int x, int y, int width, unsigned char alignment) {
    if (!s || !lw->layout.font_list) return;
    XmStringDraw(XtDisplay(reinterpret_cast<Widget>(lw)), XtWindow(reinterpret_cast<Widget>(lw)), lw->layout.font_list,
                 s, lw->layout.text_gc, static_cast<Position>(x), static_cast<Position>(y), to_dimension(width),
                 alignment, XmSTRING_DIRECTION_L_TO_R, nullptr);
}

// For each managed child that has been placed, draws its frame, then its caption, then its own
// content, in child-list order. Unplaced children are skipped.
void draw(Widget w, XEvent *event, Region region) {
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
            // A string gadget's label is centered across the gadget's own width.
            draw_string(lw, reinterpret_cast<XmtLayoutStringRec *>(c)->string.label_string, c->core.x, c->core.y,
                        c->core.width, XmALIGNMENT_CENTER);
        } else if (XtIsSubclass(c, xmtLayoutSeparatorGadgetClass)) {
            bool vert = reinterpret_cast<XmtLayoutSeparatorRec *>(c)->separator.orientation == XmVERTICAL;
            // Separator gadgets always draw as a 2-pixel etched-in line, oriented as the gadget's
            // orientation says.
            XmeDrawSeparator(d, win, lw->manager.top_shadow_GC, lw->manager.bottom_shadow_GC, lw->layout.line_gc,
                             c->core.x, c->core.y, c->core.width, c->core.height, 2, 0,
                             vert ? XmVERTICAL : XmHORIZONTAL, XmSHADOW_ETCHED_IN);
        } else if (XmIsGadget(c)) {
            // Any other gadget is drawn by its own class expose method, with the same event and
            // region.
            XtExposeProc ex = XtClass(c)->core_class.expose;
            if (ex) ex(c, event, region);
        }
    }
}

}  // namespace

// text_gc lets font and clip fields be changed later, so each draw can set them. line_gc is a
// shared, read-only GC from XtGetGC.
void make_gcs(XmtLayoutWidget lw) {
    XGCValues v;
    v.foreground = lw->manager.foreground;
    v.background = lw->core.background_pixel;
    lw->layout.text_gc = XtAllocateGC(reinterpret_cast<Widget>(lw), 0, GCForeground | GCBackground, &v,
                                      GCFont | GCClipMask | GCClipXOrigin | GCClipYOrigin, 0);
    lw->layout.line_gc = XtGetGC(reinterpret_cast<Widget>(lw), GCForeground | GCBackground, &v);
}

// Releases both GCs from make_gcs; it must be called only after make_gcs has run.
void free_gcs(XmtLayoutWidget lw) {
    XtReleaseGC(reinterpret_cast<Widget>(lw), lw->layout.text_gc);
    XtReleaseGC(reinterpret_cast<Widget>(lw), lw->layout.line_gc);
}

// The noexcept entry that Xt calls; draw runs inside xt_guard under the tag "XmtLayout.expose".
void expose(Widget w, XEvent *event, Region region) noexcept {
    xt_guard("XmtLayout.expose", [&] { draw(w, event, region); });
}

}  // namespace xmt::detail
