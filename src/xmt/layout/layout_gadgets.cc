// The XmtLayout gadgets: boxes (rows and columns), strings, spaces and
// separators.  They are plain RectObjs: the layout measures and places them
// (layout_geometry.cc) and draws them (layout_draw.cc), so their classes
// only hold their resources and ask the layout to lay out again when those
// change.
#include "layout_internal.h"
#include "xt_guard.h"

#include <Xmt/Xmt.h>

#include <Xm/Xm.h>

namespace {

using xmt::xt_guard;
using xmt::detail::layout_changed;

// Reinterprets a widget as the instance record `Rec`. This holds only when `w` was created from a
// class whose record starts with `Rec`'s layout, because Xt places each superclass part before its
// subclass parts. Every caller below passes a widget of the class that the record belongs to.
template <typename Rec>
Rec *rec(Widget w) {
    return reinterpret_cast<Rec *>(w);
}

// ---- XmtLayoutGadget: the common superclass -------------------------------

XmtLayoutGadgetClassRec gadget_class_rec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&rectObjClassRec),
        /* class_name            */ "XmtLayoutGadget",
        /* widget_size           */ sizeof(XmtLayoutGadgetRec),
        /* class_initialize      */ nullptr,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ nullptr,
        /* initialize_hook       */ nullptr,
        /* rect1                 */ nullptr,
        /* rect2                 */ nullptr,
        /* rect3                 */ 0,
        /* resources             */ nullptr,
        /* num_resources         */ 0,
        /* xrm_class             */ NULLQUARK,
        /* rect4                 */ False,
        /* rect5                 */ 0,
        /* rect6                 */ False,
        /* rect7                 */ False,
        /* destroy               */ nullptr,
        /* resize                */ nullptr,
        /* expose                */ nullptr,
        /* set_values            */ nullptr,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* rect9                 */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* rect10                */ nullptr,
        /* query_geometry        */ nullptr,
        /* rect11                */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// Any change of a gadget's own resources can change its size: lay out again.
Boolean relayout_on_change(Widget, Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    // Xt calls set_values with the old, request and new widgets, and this uses only the new one.
    // Returning False tells Xt to generate no redisplay of its own. Redrawing comes from the
    // layout pass instead, which clears the layout's window once the children are placed again.
    return xt_guard("XmtLayoutGadget.setValues", Boolean(False), [&]() -> Boolean {
        // A gadget whose parent is not an XmtLayout has nobody to place it, so a change of its
        // resources does nothing there.
        if (XtParent(new_w) && xmt::detail::is_layout(XtParent(new_w))) layout_changed(XtParent(new_w));
        return Boolean(False);
    });
}

// ---- XmtLayoutBox ---------------------------------------------------------

XtResource box_resources[] = {
    {XmNorientation, XmCOrientation, XmROrientation, sizeof(unsigned char),
     XtOffsetOf(XmtLayoutBoxRec, box.orientation), XtRImmediate, (XtPointer)XmHORIZONTAL},
    {XmtNequal, XmtCEqual, XtRBoolean, sizeof(Boolean), XtOffsetOf(XmtLayoutBoxRec, box.equal), XtRImmediate,
     (XtPointer)False},
    {XmtNitemStretch, XmtCItemStretch, XtRDimension, sizeof(Dimension), XtOffsetOf(XmtLayoutBoxRec, box.item_stretch),
     XtRImmediate, (XtPointer)1},
    {XmtNspace, XmtCSpace, XtRDimension, sizeof(Dimension), XtOffsetOf(XmtLayoutBoxRec, box.space), XtRImmediate,
     (XtPointer)4},
};

// Rows and columns share this class. Its resources default to a horizontal orientation, `equal`
// False, an item stretch of 1 and a space of 4. The snapshot in layout_geometry.cc copies these
// four into the solver's box item. Any of them changing goes through relayout_on_change, because
// each can change the size of the box.
XmtLayoutGadgetClassRec box_class_rec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&gadget_class_rec),
        /* class_name            */ "XmtLayoutBox",
        /* widget_size           */ sizeof(XmtLayoutBoxRec),
        /* class_initialize      */ nullptr,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ nullptr,
        /* initialize_hook       */ nullptr,
        /* rect1                 */ nullptr,
        /* rect2                 */ nullptr,
        /* rect3                 */ 0,
        /* resources             */ box_resources,
        /* num_resources         */ XtNumber(box_resources),
        /* xrm_class             */ NULLQUARK,
        /* rect4                 */ False,
        /* rect5                 */ 0,
        /* rect6                 */ False,
        /* rect7                 */ False,
        /* destroy               */ nullptr,
        /* resize                */ nullptr,
        /* expose                */ nullptr,
        /* set_values            */ relayout_on_change,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* rect9                 */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* rect10                */ nullptr,
        /* query_geometry        */ nullptr,
        /* rect11                */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// ---- XmtLayoutString ------------------------------------------------------

XtResource string_resources[] = {
    {XmtNlabel, XtCLabel, XtRString, sizeof(String), XtOffsetOf(XmtLayoutStringRec, string.label), XtRImmediate,
     nullptr},
    {XmtNlabelString, XmCLabelString, XmRXmString, sizeof(XmString),
     XtOffsetOf(XmtLayoutStringRec, string.label_string), XtRImmediate, nullptr},
};

// Returns nullptr for a null label. Otherwise it returns a new XmString that the gadget owns and
// string_destroy frees. When XmtCreateXmString gives nothing, the text is made into a localized
// XmString instead. The const_cast is there only because XmStringCreateLocalized takes a non-const
// char pointer.
XmString string_from_label(String label) {
    if (!label) return nullptr;
    XmString s = XmtCreateXmString(label);
    return s ? s : XmStringCreateLocalized(const_cast<char *>(label));
}

// The gadget always keeps its own XmString, so a labelString given at creation is copied, and the
// caller still owns the original. When both resources are given, labelString wins and label is
// ignored.
void string_initialize(Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    xt_guard("XmtLayoutString.initialize", [&] {
        auto *s = &rec<XmtLayoutStringRec>(new_w)->string;
        if (s->label_string)
            s->label_string = XmStringCopy(s->label_string);
        else
            s->label_string = string_from_label(s->label);
        // `label` is only an input. Clearing it means the gadget never keeps the caller's char
        // pointer. It also means string_set_values can take any non-null label as one just set by
        // the caller.
        s->label = nullptr;
    });
}

// Only the owned XmString is freed. The label was cleared in string_initialize and
// string_set_values, so there is nothing of its to free.
void string_destroy(Widget w) noexcept {
    xt_guard("XmtLayoutString.destroy", [&] {
        auto *s = &rec<XmtLayoutStringRec>(w)->string;
        if (s->label_string) XmStringFree(s->label_string);
    });
}

// Xt copies the old record into the new one before it applies the arguments. So `label_string`
// differs from the old value only when XmtNlabelString was set, and `label` is non-null only when
// XmtNlabel was set. For example, setting XmtNlabel to "Hi" leaves label_string equal to the old
// one, so the old copy is freed and a new string is built from "Hi".
Boolean string_set_values(Widget old_w, Widget req, Widget new_w, ArgList args, Cardinal *n) noexcept {
    return xt_guard("XmtLayoutString.setValues", Boolean(False), [&]() -> Boolean {
        auto *o = &rec<XmtLayoutStringRec>(old_w)->string;
        auto *s = &rec<XmtLayoutStringRec>(new_w)->string;
        // A new labelString takes precedence over a label set in the same call. A null labelString
        // removes the text, and the snapshot then sizes the string at 0 by 0.
        if (s->label_string != o->label_string) {
            if (o->label_string) XmStringFree(o->label_string);
            // The old copy is freed first, and then the caller's XmString is copied, because the
            // caller keeps ownership of what it passed.
            s->label_string = s->label_string ? XmStringCopy(s->label_string) : nullptr;
        } else if (s->label) {
            if (o->label_string) XmStringFree(o->label_string);
            s->label_string = string_from_label(s->label);
        }
        // The label is cleared again so that the next set_values sees a non-null label only if
        // that call sets one.
        s->label = nullptr;
        // A changed text changes the string's measured extent, so the layout runs again. This also
        // supplies the False result that asks Xt for no redisplay.
        return relayout_on_change(old_w, req, new_w, args, n);
    });
}

// Strings add to the common gadget an initialize, a destroy and a set_values. Together these make
// the gadget own exactly one XmString from creation until destruction.
XmtLayoutGadgetClassRec string_class_rec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&gadget_class_rec),
        /* class_name            */ "XmtLayoutString",
        /* widget_size           */ sizeof(XmtLayoutStringRec),
        /* class_initialize      */ nullptr,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ string_initialize,
        /* initialize_hook       */ nullptr,
        /* rect1                 */ nullptr,
        /* rect2                 */ nullptr,
        /* rect3                 */ 0,
        /* resources             */ string_resources,
        /* num_resources         */ XtNumber(string_resources),
        /* xrm_class             */ NULLQUARK,
        /* rect4                 */ False,
        /* rect5                 */ 0,
        /* rect6                 */ False,
        /* rect7                 */ False,
        /* destroy               */ string_destroy,
        /* resize                */ nullptr,
        /* expose                */ nullptr,
        /* set_values            */ string_set_values,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* rect9                 */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* rect10                */ nullptr,
        /* query_geometry        */ nullptr,
        /* rect11                */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// ---- XmtLayoutSpace -------------------------------------------------------

XmtLayoutGadgetClassRec space_class_rec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&gadget_class_rec),
        /* class_name            */ "XmtLayoutSpace",
        /* widget_size           */ sizeof(XmtLayoutGadgetRec),
        /* class_initialize      */ nullptr,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ nullptr,
        /* initialize_hook       */ nullptr,
        /* rect1                 */ nullptr,
        /* rect2                 */ nullptr,
        /* rect3                 */ 0,
        /* resources             */ nullptr,
        /* num_resources         */ 0,
        /* xrm_class             */ NULLQUARK,
        /* rect4                 */ False,
        /* rect5                 */ 0,
        /* rect6                 */ False,
        /* rect7                 */ False,
        /* destroy               */ nullptr,
        /* resize                */ nullptr,
        /* expose                */ nullptr,
        /* set_values            */ nullptr,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* rect9                 */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* rect10                */ nullptr,
        /* query_geometry        */ nullptr,
        /* rect11                */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// ---- XmtLayoutSeparator ---------------------------------------------------

XtResource separator_resources[] = {
    {XmNorientation, XmCOrientation, XmROrientation, sizeof(unsigned char),
     XtOffsetOf(XmtLayoutSeparatorRec, separator.orientation), XtRImmediate, (XtPointer)XmHORIZONTAL},
};

// The orientation is fixed at creation.
Boolean separator_set_values(Widget old_w, Widget, Widget new_w, ArgList, Cardinal *) noexcept {
    // XmNorientation of a separator is fixed once the separator exists. Any new value is
    // overwritten with the old one. Orientation is the separator's only resource, so nothing can
    // change its size, and no relayout is asked for.
    return xt_guard("XmtLayoutSeparator.setValues", Boolean(False), [&]() -> Boolean {
        rec<XmtLayoutSeparatorRec>(new_w)->separator.orientation =
            rec<XmtLayoutSeparatorRec>(old_w)->separator.orientation;
        return Boolean(False);
    });
}

// The snapshot in layout_geometry.cc gives a separator a thickness of 2 across its orientation and
// 0 along it. A horizontal separator is therefore 0 wide and 2 high before any fixed width or
// stretch from its constraints.
XmtLayoutGadgetClassRec separator_class_rec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&gadget_class_rec),
        /* class_name            */ "XmtLayoutSeparator",
        /* widget_size           */ sizeof(XmtLayoutSeparatorRec),
        /* class_initialize      */ nullptr,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ nullptr,
        /* initialize_hook       */ nullptr,
        /* rect1                 */ nullptr,
        /* rect2                 */ nullptr,
        /* rect3                 */ 0,
        /* resources             */ separator_resources,
        /* num_resources         */ XtNumber(separator_resources),
        /* xrm_class             */ NULLQUARK,
        /* rect4                 */ False,
        /* rect5                 */ 0,
        /* rect6                 */ False,
        /* rect7                 */ False,
        /* destroy               */ nullptr,
        /* resize                */ nullptr,
        /* expose                */ nullptr,
        /* set_values            */ separator_set_values,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* rect9                 */ nullptr,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* rect10                */ nullptr,
        /* query_geometry        */ nullptr,
        /* rect11                */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// XtCreateWidget makes the gadget unmanaged, so it takes no part in the layout until it is
// managed.
Widget create(WidgetClass wc, Widget parent, String name, ArgList args, Cardinal n) {
    return XtCreateWidget(name, wc, parent, args, n);
}

}  // namespace

// Xt initializes each class on its first use, since class_inited is False in every record. A box's
// class chain runs from box to XmtLayoutGadget to RectObj.
WidgetClass xmtLayoutGadgetClass = reinterpret_cast<WidgetClass>(&gadget_class_rec);
WidgetClass xmtLayoutBoxGadgetClass = reinterpret_cast<WidgetClass>(&box_class_rec);
WidgetClass xmtLayoutStringGadgetClass = reinterpret_cast<WidgetClass>(&string_class_rec);
WidgetClass xmtLayoutSpaceGadgetClass = reinterpret_cast<WidgetClass>(&space_class_rec);
WidgetClass xmtLayoutSeparatorGadgetClass = reinterpret_cast<WidgetClass>(&separator_class_rec);

extern "C" Widget XmtCreateLayoutBox(Widget parent, String name, ArgList args, Cardinal n) {
    return create(xmtLayoutBoxGadgetClass, parent, name, args, n);
}

// Row and Col set the orientation first, so that the caller's args can
// still change anything else.
static Widget create_oriented(Widget parent, String name, ArgList args, Cardinal n, unsigned char o) {
    // The orientation is put first in a copy of the arguments. Xt applies the arguments in order,
    // so a later XmNorientation from the caller replaces it. For example, XmtCreateLayoutRow
    // called with XmNorientation set to XmVERTICAL yields a vertical box.
    std::vector<Arg> all(n + 1);
    XtSetArg(all[0], XmNorientation, o);
    for (Cardinal i = 0; i < n; ++i) all[i + 1] = args[i];
    return create(xmtLayoutBoxGadgetClass, parent, name, all.data(), n + 1);
}

// A horizontal box, where members are placed side by side.
extern "C" Widget XmtCreateLayoutRow(Widget parent, String name, ArgList args, Cardinal n) {
    return create_oriented(parent, name, args, n, XmHORIZONTAL);
}
// A vertical box, where members are stacked.
extern "C" Widget XmtCreateLayoutCol(Widget parent, String name, ArgList args, Cardinal n) {
    return create_oriented(parent, name, args, n, XmVERTICAL);
}
// Strings, spaces and separators need no preset arguments, so these creators pass the caller's
// arguments straight through.
extern "C" Widget XmtCreateLayoutString(Widget parent, String name, ArgList args, Cardinal n) {
    return create(xmtLayoutStringGadgetClass, parent, name, args, n);
}
extern "C" Widget XmtCreateLayoutSpace(Widget parent, String name, ArgList args, Cardinal n) {
    return create(xmtLayoutSpaceGadgetClass, parent, name, args, n);
}
extern "C" Widget XmtCreateLayoutSeparator(Widget parent, String name, ArgList args, Cardinal n) {
    return create(xmtLayoutSeparatorGadgetClass, parent, name, args, n);
}
