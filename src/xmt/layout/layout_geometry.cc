// The XmtLayout's geometry: a snapshot of the managed children as the
// solver's items (layout_solve.h), the solver's placements applied to the
// children and remembered for drawing, and Xt's geometry negotiation with
// the parent (query_geometry) and the children (geometry_manager).  A child
// may change its size but not its place; the layout asks its own parent for
// the size it then needs, by its XmNresizePolicy.
#include "layout_internal.h"
#include "layout_solve.h"
#include "xt_guard.h"

#include <Xm/XmP.h>

#include <algorithm>
#include <map>
#include <vector>

namespace xmt::detail {
namespace {

namespace lay = xmt::layout;

// `items` and `widgets` run in parallel, so index i names the same child in both. The members of a
// box are held as indexes into these vectors, in each item's own `items`. `root` is the item index
// of the top box. It stays -1 when the snapshot is empty because there is no managed top box.
struct Snapshot {
    std::vector<lay::Item> items;
    std::vector<Widget> widgets;  // the widget of each item
    int root = -1;
};

// Turns a child's constraint record into the solver's decoration. The enumeration fields are cast
// directly, which relies on the layout enums having the same numbers as the constraint values.
lay::Decor decor_of(XmtLayoutWidget lw, Widget child) {
    const XmtLayoutConstraintsPart *k = cons(child);
    lay::Decor d;
    d.margin_width = k->margin_width;
    d.margin_height = k->margin_height;
    // A caption is measured and reserved only when the layout also has a font list. Without one,
    // the child gets no caption space at all. The frame fields below are copied either way.
    if (k->caption && lw->layout.font_list) {
        Dimension cw = 0, ch = 0;
        XmStringExtent(lw->layout.font_list, k->caption, &cw, &ch);
        d.caption = true;
        d.caption_width = cw;
        d.caption_height = ch;
        d.caption_side = static_cast<lay::Edge>(k->caption_position);
        d.caption_justify = static_cast<lay::Justify>(k->caption_justification);
        d.caption_margin = k->caption_margin;
    }
    d.frame = static_cast<lay::FrameType>(k->frame_type);
    d.frame_at = static_cast<lay::FramePosition>(k->frame_position);
    d.frame_margin = k->frame_margin;
    d.frame_thickness = k->frame_thickness;
    return d;
}

// The snapshot is rebuilt for every layout, query and geometry request, so it always reflects the
// current managed children and their constraints. Children appear in the order of the composite's
// children list.
Snapshot snapshot(XmtLayoutWidget lw) {
    Snapshot s;
    Widget top = lw->layout.topbox;
    if (!top || !XtIsManaged(top)) return s;
    std::map<Widget, int> index;
    std::vector<Widget> kids;
    for (Cardinal i = 0; i < lw->composite.num_children; ++i) {
        Widget c = lw->composite.children[i];
        // A managed child that is being destroyed is left out, so it is neither measured nor
        // placed.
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
        // A box item gets no width or height here. The solver derives its size from its members,
        // its space and its decoration.
        if (XtIsSubclass(c, xmtLayoutBoxGadgetClass)) {
            auto *b = &reinterpret_cast<XmtLayoutBoxRec *>(c)->box;
            it.box = true;
            it.axis = b->orientation == XmVERTICAL ? lay::Axis::Vertical : lay::Axis::Horizontal;
            it.equal = b->equal;
            it.space = b->space;
            it.item_stretch = b->item_stretch;
        } else {
            // Leaf sizes start at 0. Only strings, separators and widgets that are not this
            // layout's own gadgets get a natural size, so a space is 0 by 0 unless it has a fixed
            // size.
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
                // A widget's preferred size excludes its border, but the solver works with outer
                // sizes. For example, a widget of 100 by 30 with a border of 1 becomes 102 by 32.
                w = k->pref_width + 2 * c->core.border_width;
                h = k->pref_height + 2 * c->core.border_width;
            }
            // A nonzero fixed width or height in the constraints replaces the natural one, and the
            // border is still added. For example, a fixed width of 80 with a border of 1 gives an
            // outer width of 82.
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
    // The top box is skipped so that it never becomes its own member. A child whose `in` is null,
    // unmanaged, or not a box joins the top box instead.
    for (std::size_t i = 0; i < s.widgets.size(); ++i) {
        Widget c = s.widgets[i];
        if (c == top) continue;
        Widget in = cons(c)->in;
        auto f = in ? index.find(in) : index.end();
        int box = (f != index.end() && s.items[f->second].box) ? f->second : s.root;
        members[box].push_back({cons(c)->order, static_cast<int>(i)});
    }
    // The stable sort keeps children that share an `order` value in the children list order. For
    // example, orders 2, 0 and 2 for children a, b and c give the member list b, a, c.
    for (std::size_t b = 0; b < members.size(); ++b) {
        std::stable_sort(members[b].begin(), members[b].end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        for (auto &m : members[b]) s.items[b].items.push_back(m.second);
    }
    return s;
}

// Adds the bulletin board margins on both sides of the solver's preferred size. For example, 200
// by 100 with margins of 10 and 5 gives 220 by 110. The floor of 1 keeps the result from being a
// zero size, which Xt does not allow for a widget.
lay::Extent preferred_of(XmtLayoutWidget lw, const Snapshot &s) {
    lay::Extent e = lay::preferred_size(s.items, s.root);
    e.width += 2 * lw->bulletin_board.margin_width;
    e.height += 2 * lw->bulletin_board.margin_height;
    return {std::max(1, e.width), std::max(1, e.height)};
}

// Converts the solver's integer rectangle to the X rectangle that the constraint record keeps for
// drawing the caption and frame.
XRectangle to_xrect(const lay::Rect &r) {
    return XRectangle{static_cast<short>(r.x), static_cast<short>(r.y), to_dimension(r.width), to_dimension(r.height)};
}

// The reply always carries the preferred width and height. Yes means the parent proposed exactly
// that size. No means the preferred size is the current size. Otherwise the answer is Almost. For
// example, a current size of 200 by 100, a preferred size of 220 by 110 and a proposal of 300 by
// 200 give Almost with 220 by 110.
XtGeometryResult query(Widget w, XtWidgetGeometry *request, XtWidgetGeometry *reply) {
    XmtLayoutWidget lw = lw_of(w);
    lay::Extent pref = preferred_of(lw, snapshot(lw));
    reply->request_mode = CWWidth | CWHeight;
    reply->width = to_dimension(pref.width);
    reply->height = to_dimension(pref.height);
    if ((request->request_mode & (CWWidth | CWHeight)) == (CWWidth | CWHeight) && request->width == reply->width &&
        request->height == reply->height)
        return XtGeometryYes;
    if (reply->width == w->core.width && reply->height == w->core.height) return XtGeometryNo;
    return XtGeometryAlmost;
}

// Children are placed only by the layout: moves are refused, and so are
// sizes in a dimension fixed by layoutWidth / layoutHeight.
XtGeometryResult manage(Widget child, XtWidgetGeometry *req, XtWidgetGeometry *reply) {
    // Each requested field is sorted into granted or refused, and a field equal to the current
    // value counts as neither. Moves are always refused, a border change is always granted, and a
    // width or height is refused only when the constraints fix it. If nothing is granted, the
    // answer is No when something was refused and Yes when nothing changes.
    XmtLayoutConstraintsPart *k = cons(child);
    XtGeometryMask mode = req->request_mode;
    XtGeometryMask granted = 0, refused = 0;
    if ((mode & CWX) && req->x != child->core.x) refused |= CWX;
    if ((mode & CWY) && req->y != child->core.y) refused |= CWY;
    if ((mode & CWWidth) && req->width != child->core.width) (k->width ? refused : granted) |= CWWidth;
    if ((mode & CWHeight) && req->height != child->core.height) (k->height ? refused : granted) |= CWHeight;
    if ((mode & CWBorderWidth) && req->border_width != child->core.border_width) granted |= CWBorderWidth;
    if (!granted) return refused ? XtGeometryNo : XtGeometryYes;
    // On a partial grant, the reply is a compromise that the child may request again. It holds the
    // granted values, with the current values for everything else.
    if (refused) {
        reply->request_mode = granted;
        reply->width = (granted & CWWidth) ? req->width : child->core.width;
        reply->height = (granted & CWHeight) ? req->height : child->core.height;
        reply->border_width = (granted & CWBorderWidth) ? req->border_width : child->core.border_width;
        return XtGeometryAlmost;
    }
    // A query-only request has been granted in full, so it is answered Yes without changing
    // anything.
    if (mode & XtCWQueryOnly) return XtGeometryYes;
    // An unmanaged child is not in the snapshot, so its new size is applied and recorded directly,
    // with no layout pass.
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
    // The old values are saved so the trial change can be rolled back if the layout cannot get the
    // size it would then need.
    const Dimension old_w = k->pref_width, old_h = k->pref_height, old_bw = child->core.border_width;
    if (granted & CWWidth) k->pref_width = req->width;
    if (granted & CWHeight) k->pref_height = req->height;
    if (granted & CWBorderWidth) child->core.border_width = req->border_width;
    // The trial size goes into the snapshot through `pref_width` and `pref_height`, and the result
    // is compared with the layout's current size.
    lay::Extent pref = preferred_of(lw, snapshot(lw));
    const bool fits = pref.width <= lw->core.width && pref.height <= lw->core.height;
    // Under XmRESIZE_GROW the request never goes below the current size in either dimension. For
    // example, a current size of 200 by 100 with a preferred size of 250 by 90 asks for 250 by
    // 100. The request to the parent is only a query. The actual resize happens in layout_now.
    if (!fits && lw->bulletin_board.resize_policy != XmRESIZE_NONE) {
        Dimension want_w = to_dimension(
            std::max<int>(pref.width, lw->bulletin_board.resize_policy == XmRESIZE_GROW ? lw->core.width : 0));
        Dimension want_h = to_dimension(
            std::max<int>(pref.height, lw->bulletin_board.resize_policy == XmRESIZE_GROW ? lw->core.height : 0));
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
    // layout_now asks the parent for the size and configures every child, including this one. Done
    // tells Xt that the geometry manager has already applied the change.
    layout_now(w, true);
    return XtGeometryDone;
}

}  // namespace

// Exits happen in order. A layout being destroyed does nothing. While the layout is disabled, the
// call only marks a layout as pending. A call made during a layout pass returns at once, because
// the requests and configures below can lead back here.
void layout_now(Widget w, bool ask_parent) {
    XmtLayoutWidget lw = lw_of(w);
    if (lw->core.being_destroyed) return;
    if (lw->layout.disabled > 0) {
        lw->layout.pending_layout = True;
        return;
    }
    if (lw->layout.in_layout) return;
    // Cleared on every way out, so that a failed layout does not stop the next.
    struct InLayout {
        // Because the destructor clears the flag, it is cleared even when the pass exits through
        // an exception.
        XmtLayoutWidget lw;
        explicit InLayout(XmtLayoutWidget l) : lw(l) { lw->layout.in_layout = True; }
        ~InLayout() { lw->layout.in_layout = False; }
    } in_layout(lw);

    // One snapshot serves both the size request and the placement. A resize request changes the
    // layout's size but not the children's measured sizes.
    Snapshot s = snapshot(lw);
    if (ask_parent) {
        lay::Extent pref = preferred_of(lw, s);
        Dimension cw = lw->core.width, ch = lw->core.height;
        Dimension want_w = to_dimension(pref.width), want_h = to_dimension(pref.height);
        // XmRESIZE_NONE keeps the current size, unless the layout is still 0 in either dimension,
        // in which case it takes the preferred size. XmRESIZE_GROW takes the larger of the two in
        // each dimension, so 300 by 80 current and 250 by 120 preferred gives 300 by 120. Any
        // other policy asks for exactly the preferred size.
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
        // The parent is asked only for a real change. An Almost answer is accepted by asking again
        // with the compromise, and the children are then placed in whatever size the layout ends
        // up with.
        if (want_w != cw || want_h != ch) {
            Dimension rw = 0, rh = 0;
            if (XtMakeResizeRequest(w, want_w, want_h, &rw, &rh) == XtGeometryAlmost)
                XtMakeResizeRequest(w, rw, rh, nullptr, nullptr);
        }
    }

    // Children are placed inside the margins, and a layout smaller than its margins gets an empty
    // area. For example, a size of 220 by 110 with margins of 10 and 5 gives the area 10, 5, 200,
    // 100.
    const int mw = lw->bulletin_board.margin_width, mh = lw->bulletin_board.margin_height;
    lay::Rect area{mw, mh, std::max(0, lw->core.width - 2 * mw), std::max(0, lw->core.height - 2 * mh)};
    std::vector<lay::Placement> placed = lay::solve(s.items, s.root, area);
    for (std::size_t i = 0; i < s.widgets.size(); ++i) {
        Widget c = s.widgets[i];
        XmtLayoutConstraintsPart *k = cons(c);
        const lay::Placement &p = placed[i];
        // The placed flag is kept for drawing. An unplaced child is not configured and keeps its
        // old geometry.
        k->placed = p.placed;
        if (!p.placed) continue;
        k->caption_rect = to_xrect(p.caption);
        k->frame_rect = to_xrect(p.frame);
        Dimension bw = c->core.border_width;
        // The solver's rectangle includes the border, so the border is taken off both sides, with
        // a floor of 1 for Xt. For example, 102 by 32 with a border of 1 configures 100 by 30.
        int width = std::max(1, p.core.width - 2 * bw), height = std::max(1, p.core.height - 2 * bw);
        // Only a child whose position or size differs is configured, which avoids a needless
        // configure of each unchanged child.
        if (c->core.x != p.core.x || c->core.y != p.core.y || c->core.width != width || c->core.height != height)
            XtConfigureWidget(c, static_cast<Position>(p.core.x), static_cast<Position>(p.core.y), to_dimension(width),
                              to_dimension(height), bw);
    }
    // A width and height of 0 clear the whole window, and the True argument makes X send Expose
    // events. The captions, frames and gadgets are then drawn again at their new places.
    if (XtIsRealized(w)) XClearArea(XtDisplay(w), XtWindow(w), 0, 0, 0, 0, True);
}

// Lets the gadgets ask for a layout without knowing their parent's class, since a call for any
// other widget does nothing.
void layout_changed(Widget w) {
    if (is_layout(w)) layout_now(w, true);
}

// A change in the managed set can change the preferred size, so the parent is asked for a new size
// first.
void change_managed(Widget w) noexcept {
    xt_guard("XmtLayout.changeManaged", [&] { layout_now(w, true); });
}

// On resize the parent has already set the size, so the children are only placed again, without a
// new request.
void resize(Widget w) noexcept {
    xt_guard("XmtLayout.resize", [&] { layout_now(w, false); });
}

// Wraps the query in xt_guard with the label "XmtLayout.queryGeometry" and the fallback result
// XtGeometryNo.
XtGeometryResult query_geometry(Widget w, XtWidgetGeometry *request, XtWidgetGeometry *reply) noexcept {
    return xt_guard("XmtLayout.queryGeometry", XtGeometryNo, [&] { return query(w, request, reply); });
}

// Wraps the child geometry request in xt_guard with the label "XmtLayout.geometryManager" and the
// fallback result XtGeometryNo.
XtGeometryResult geometry_manager(Widget child, XtWidgetGeometry *req, XtWidgetGeometry *reply) noexcept {
    return xt_guard("XmtLayout.geometryManager", XtGeometryNo, [&] { return manage(child, req, reply); });
}

}  // namespace xmt::detail
