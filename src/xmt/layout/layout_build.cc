// Building an XmtLayout from its layout string: the installed parser
// (XmtRegisterLayoutParser) parses the string into a tree (layout_parse.h),
// and the tree becomes boxes, gadgets and held items of the layout, each
// with the constraints its item sets.  A held item names a child that does
// not exist yet; the child takes its place when it is created.  A new string
// first removes what the previous one made.
#include "layout_internal.h"
#include "layout_parse.h"
#include "xt_guard.h"

#include <Xmt/Xmt.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace xmt::detail {
namespace {

namespace lay = xmt::layout;

// A caption's text alignment in Motif's terms.
unsigned char alignment_of(lay::Justify j) {
    switch (j) {
    case lay::Justify::FlushLeft: return XmALIGNMENT_BEGINNING;
    case lay::Justify::Centered: return XmALIGNMENT_CENTER;
    case lay::Justify::FlushRight: return XmALIGNMENT_END;
    }
    return XmALIGNMENT_CENTER;
}

// Applies the constraints an item of the string sets to `child`.
void apply_item(XmtLayoutWidget lw, Widget child, const lay::Constraints &c) {
    XmtLayoutConstraintsPart *k = cons(child);
    auto px = [&](const lay::Size &s) { return to_dimension(size_to_pixels(lw, s.value, s.unit)); };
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
    if (c.caption_position) k->caption_position = static_cast<unsigned char>(*c.caption_position);
    if (c.caption_justification) k->caption_justification = static_cast<unsigned char>(*c.caption_justification);
    if (c.caption_alignment) k->caption_alignment = alignment_of(*c.caption_alignment);
    if (c.caption_margin.set) k->caption_margin = px(c.caption_margin);
    // A line type alone frames the whole item.
    if (c.frame_type != lay::FrameType::NoFrame)
        k->frame_type = static_cast<unsigned char>(c.frame_type);
    else if (c.frame_line)
        k->frame_type = XmtLayoutFrameBox;
    if (c.frame_line) k->frame_line_type = static_cast<unsigned char>(*c.frame_line);
    if (c.frame_position) k->frame_position = static_cast<unsigned char>(*c.frame_position);
    if (c.frame_margin.set) k->frame_margin = px(c.frame_margin);
    if (c.frame_thickness.set) k->frame_thickness = px(c.frame_thickness);
}

void parse_and_apply(Widget w, String text) {
    lay::ParseResult result = lay::parse_layout(text ? text : "");
    if (!result.ok)
        XmtWidgetWarningMsg(w, "XmtLayout", "syntaxError", "%s: %s", XtName(w), lay::describe_error(result).c_str());
    // What parsed before an error is kept.
    Widget top = lw_of(w)->layout.topbox;
    if (top) layout_build(w, top, result.items);
}

void parse_and_apply_guarded(Widget w, String text) noexcept {
    xt_guard("XmtLayout.parser", [&] { parse_and_apply(w, text); });
}

}  // namespace

// A new layout string replaces the old one: the gadgets the old one made go,
// its held items are dropped, and the children in its boxes return to
// topbox until the new string names them.
void forget_string(Widget w) {
    XmtLayoutWidget lw = lw_of(w);
    LayoutState *st = state_of(w);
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

void layout_build(Widget w, Widget box, const std::vector<layout::Node> &items) {
    XmtLayoutWidget lw = lw_of(w);
    LayoutState *st = state_of(w);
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
                st->held.push_back(HeldItem{node.name, box, order, node.constraints});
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

bool claim_held_item(Widget child) {
    LayoutState *st = state_of(XtParent(child));
    const char *name = XtName(child);
    // The last item of that name holds the child's place.
    for (auto it = st->held.rbegin(); it != st->held.rend(); ++it) {
        if (it->name != name) continue;
        XmtLayoutConstraintsPart *k = cons(child);
        k->in = it->box;
        k->order = it->order;
        apply_item(lw_of(XtParent(child)), child, it->constraints);
        st->held.erase(std::next(it).base());
        return true;
    }
    return false;
}

}  // namespace xmt::detail

extern "C" void XmtRegisterLayoutParser(void) {
    xmtLayoutClassRec.layout_class.parser = xmt::detail::parse_and_apply_guarded;
}
