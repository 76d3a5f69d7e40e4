/*
 * Layout.h: the XmtLayout widget.
 *
 * XmtLayout is a constraint widget (a subclass of XmBulletinBoard) that sets
 * its children out in nested rows and columns.  The rows and columns are
 * XmtLayoutBox gadgets (LayoutG.h); every child, widget or gadget, belongs to
 * one box through its layoutIn constraint, and a child with no layoutIn
 * belongs to the layout's own vertical box "topbox", made at creation.  The
 * layout draws each child's caption (with its fontList) and frame itself.
 *
 * The arrangement can be given as constraints on each child, or as one
 * layout string (the layout resource, grammar in docs/layout-grammar.md),
 * once XmtRegisterLayoutParser() has been called.  Without it, setting
 * layout gives a warning and the string is not applied.  A string with a
 * syntax error gives one warning that shows where; the items before the
 * error are applied.  Setting layout again replaces the previous string: the
 * gadgets it made are destroyed, its held items dropped, and the children in
 * its boxes go back to topbox unless the new string names them.
 *
 * Items of the string that name a child by name:
 *   - A child that does not exist yet is held under that name.  When a child
 *     of that name is created later it takes the item's place and the
 *     constraints the item sets (the string wins over the child's own
 *     resources for what the string sets; the rest stays the child's).  The
 *     order in a box is the order of the string, whatever the order of
 *     creation.  An existing child of that name is moved there at once.
 *   - An item whose child never comes takes no room and draws nothing; it
 *     waits for its child as long as the layout lives.  Two items naming
 *     the same child: the later one wins.
 *   - A child that no item names goes to its layoutIn box (topbox by
 *     default), after the items of the string, in creation order.
 *
 * Sizes.  Pixels per millimetre are worked out once per layout from its
 * screen by the integer rule
 *   ppmm = (WidthOfScreen / WidthMMOfScreen + HeightOfScreen / HeightMMOfScreen) / 2
 * (each division an integer one), the same on both axes.  n points become
 * n / 72 * 25.4 * ppmm pixels, n millimetres n * ppmm, n inches
 * n * 25.4 * ppmm, worked in floating point and truncated toward zero.  An
 * em is the width of "M" in the layout's font (or, without one, in its
 * fontList's default entry), an en half an em.
 *
 * Geometry.  The layout's preferred size is that of its items: each child at
 * layoutWidth x layoutHeight where given, else at its own size, with its
 * caption, frame and margins around it, plus the layout's marginWidth and
 * marginHeight.  On resize extra or missing room is shared out by
 * layoutStretchability and layoutShrinkability; across its box an item that
 * can stretch fills the box.  layoutWidth and layoutHeight are thus the
 * preferred size: an item holds it for good with a stretchability and a
 * shrinkability of 0 ("Fixed" in the layout string).  Children never place
 * themselves: a child's request to move is refused, a request for a new size
 * is granted in the dimensions that layoutWidth / layoutHeight do not fix
 * (the layout then lays out again, asking its parent for its new size as its
 * resizePolicy allows), and refused in those they fix.
 *
 * Widget resources (besides those of XmBulletinBoard):
 *
 *   Name              Class             Type            Default
 *   layout            Layout            String          NULL
 *   orientation       Orientation       Orientation     XmVERTICAL (of topbox)
 *   fontList          FontList          FontList        the default label font list
 *   font              Font              FontStruct      NULL (ems and ens only)
 *   marginWidth       MarginWidth       HorizontalDimension  4
 *   marginHeight      MarginHeight      VerticalDimension    4
 *
 * Constraint resources (of every child, widget or gadget):
 *
 *   Name                        Class                       Type                    Default
 *   layoutIn                    LayoutIn                    Widget                  NULL (topbox)
 *   layoutWidth                 LayoutWidth                 HorizontalDimension     0 (own width)
 *   layoutHeight                LayoutHeight                VerticalDimension       0 (own height)
 *   layoutStretchability        LayoutStretchability        Int                     1
 *   layoutShrinkability         LayoutShrinkability         Int                     1
 *   layoutMarginWidth           LayoutMarginWidth           HorizontalDimension     0
 *   layoutMarginHeight          LayoutMarginHeight          VerticalDimension       0
 *   layoutCaption               LayoutCaption               XmString                NULL
 *   layoutCaptionPosition       LayoutCaptionPosition       XmtLayoutEdge           XmtLayoutLeft
 *   layoutCaptionJustification  LayoutCaptionJustification  XmtLayoutJustification  XmtLayoutCentered
 *   layoutCaptionAlignment      LayoutCaptionAlignment      Alignment               XmALIGNMENT_BEGINNING
 *   layoutCaptionMargin         LayoutCaptionMargin         Dimension               2
 *   layoutFrameType             LayoutFrameType             XmtLayoutFrameType      XmtLayoutFrameNone
 *   layoutFrameLineType         LayoutFrameLineType         XmtLayoutFrameLineType  XmtLayoutFrameEtchedIn
 *   layoutFramePosition         LayoutFramePosition         XmtLayoutFramePosition  XmtLayoutFrameInside
 *   layoutFrameMargin           LayoutFrameMargin           Dimension               2
 *   layoutFrameThickness        LayoutFrameThickness        Dimension               2
 *
 * The enumerated types convert from strings naming the value without its
 * prefix, in any case ("Left", "etchedout", "Inside", ...).
 */
#ifndef XMT_LAYOUT_H
#define XMT_LAYOUT_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

extern WidgetClass xmtLayoutWidgetClass;

typedef struct _XmtLayoutClassRec *XmtLayoutWidgetClass;
typedef struct _XmtLayoutRec *XmtLayoutWidget;

/* Widget resources. */
#define XmtNlayout "layout"
#define XmtCLayout "Layout"
#define XmtNorientation "orientation"
#define XmtNfontList "fontList"
#define XmtNfont "font"

/* Constraint resources. */
#define XmtNlayoutIn "layoutIn"
#define XmtCLayoutIn "LayoutIn"
#define XmtNlayoutWidth "layoutWidth"
#define XmtCLayoutWidth "LayoutWidth"
#define XmtNlayoutHeight "layoutHeight"
#define XmtCLayoutHeight "LayoutHeight"
#define XmtNlayoutStretchability "layoutStretchability"
#define XmtCLayoutStretchability "LayoutStretchability"
#define XmtNlayoutShrinkability "layoutShrinkability"
#define XmtCLayoutShrinkability "LayoutShrinkability"
#define XmtNlayoutMarginWidth "layoutMarginWidth"
#define XmtCLayoutMarginWidth "LayoutMarginWidth"
#define XmtNlayoutMarginHeight "layoutMarginHeight"
#define XmtCLayoutMarginHeight "LayoutMarginHeight"
#define XmtNlayoutCaption "layoutCaption"
#define XmtCLayoutCaption "LayoutCaption"
#define XmtNlayoutCaptionPosition "layoutCaptionPosition"
#define XmtCLayoutCaptionPosition "LayoutCaptionPosition"
#define XmtNlayoutCaptionJustification "layoutCaptionJustification"
#define XmtCLayoutCaptionJustification "LayoutCaptionJustification"
#define XmtNlayoutCaptionAlignment "layoutCaptionAlignment"
#define XmtCLayoutCaptionAlignment "LayoutCaptionAlignment"
#define XmtNlayoutCaptionMargin "layoutCaptionMargin"
#define XmtCLayoutCaptionMargin "LayoutCaptionMargin"
#define XmtNlayoutFrameType "layoutFrameType"
#define XmtCLayoutFrameType "LayoutFrameType"
#define XmtNlayoutFrameLineType "layoutFrameLineType"
#define XmtCLayoutFrameLineType "LayoutFrameLineType"
#define XmtNlayoutFramePosition "layoutFramePosition"
#define XmtCLayoutFramePosition "LayoutFramePosition"
#define XmtNlayoutFrameMargin "layoutFrameMargin"
#define XmtCLayoutFrameMargin "LayoutFrameMargin"
#define XmtNlayoutFrameThickness "layoutFrameThickness"
#define XmtCLayoutFrameThickness "LayoutFrameThickness"

/* Representation types of the enumerated constraints. */
#define XmtRXmtLayoutEdge "XmtLayoutEdge"
#define XmtRXmtLayoutJustification "XmtLayoutJustification"
#define XmtRXmtLayoutFrameType "XmtLayoutFrameType"
#define XmtRXmtLayoutFrameLineType "XmtLayoutFrameLineType"
#define XmtRXmtLayoutFramePosition "XmtLayoutFramePosition"

typedef enum { XmtLayoutTop, XmtLayoutBottom, XmtLayoutLeft, XmtLayoutRight } XmtLayoutEdge;

typedef enum {
    XmtLayoutFlushLeft, /* flush left or top */
    XmtLayoutCentered,
    XmtLayoutFlushRight /* flush right or bottom */
} XmtLayoutJustification;
#define XmtLayoutFlushTop XmtLayoutFlushLeft
#define XmtLayoutFlushBottom XmtLayoutFlushRight

typedef enum {
    XmtLayoutFrameNone,
    XmtLayoutFrameBox, /* all four edges */
    XmtLayoutFrameLeft,
    XmtLayoutFrameRight,
    XmtLayoutFrameTop,
    XmtLayoutFrameBottom
} XmtLayoutFrameType;

typedef enum {
    XmtLayoutFrameShadowIn,
    XmtLayoutFrameShadowOut,
    XmtLayoutFrameEtchedIn,
    XmtLayoutFrameEtchedOut,
    XmtLayoutFrameSingleLine,
    XmtLayoutFrameDoubleLine
} XmtLayoutFrameLineType;

typedef enum {
    XmtLayoutFrameInside,  /* inside the caption */
    XmtLayoutFrameThrough, /* through the middle of the caption */
    XmtLayoutFrameOutside  /* around the caption */
} XmtLayoutFramePosition;

typedef enum { XmtLayoutPoints, XmtLayoutInches, XmtLayoutMillimeters, XmtLayoutEms, XmtLayoutEns } XmtLayoutUnitType;

Widget XmtCreateLayout(Widget parent, String name, ArgList args, Cardinal num_args);

/* `size` in `units`, as pixels of the screen of the layout `w` (the rules
 * above); 0 when `w` is not an XmtLayout. */
int XmtLayoutConvertSizeToPixels(Widget w, double size, XmtLayoutUnitType units);

/* Suspend and resume laying out (counted: layout resumes after as many
 * enables as disables). */
void XmtLayoutDisableLayout(Widget w);
void XmtLayoutEnableLayout(Widget w);

/* Installs the layout-string parser in the XmtLayout class. */
void XmtRegisterLayoutParser(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_LAYOUT_H */
