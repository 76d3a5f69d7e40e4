/*
 * LayoutG.h: the gadgets of the XmtLayout widget.
 *
 * All are RectObj based (RectObj -> XmtLayoutGadget -> gadget) and live only
 * as children of an XmtLayout, where they take the layout's constraint
 * resources like any other child (Layout.h).
 *
 * XmtLayoutBox: a row or column.  Not a composite: the items "in" a box are
 * its siblings whose layoutIn names it.
 *   Name         Class         Type         Default
 *   orientation  Orientation   Orientation  XmHORIZONTAL
 *   equal        Equal         Boolean      False  (all items as big as the biggest)
 *   itemStretch  ItemStretch   Dimension    1      (stretch of the gaps between items)
 *   space        Space         Dimension    4      (pixels between items)
 *
 * XmtLayoutString: a text drawn with the layout's fontList and foreground.
 *   label        Label         String       NULL   (made into an XmString by XmtCreateXmString)
 *   labelString  LabelString   XmString     NULL   (wins over label)
 *
 * XmtLayoutSpace: blank room; no resources of its own (size it with
 * layoutWidth / layoutHeight).
 *
 * XmtLayoutSeparator: an etched line across its box.
 *   orientation  Orientation   Orientation  XmHORIZONTAL  (creation only)
 */
#ifndef XMT_LAYOUTG_H
#define XMT_LAYOUTG_H

#include <Xmt/Layout.h>

#ifdef __cplusplus
extern "C" {
#endif

extern WidgetClass xmtLayoutGadgetClass;
extern WidgetClass xmtLayoutBoxGadgetClass;
extern WidgetClass xmtLayoutStringGadgetClass;
extern WidgetClass xmtLayoutSpaceGadgetClass;
extern WidgetClass xmtLayoutSeparatorGadgetClass;

#define XmtNequal "equal"
#define XmtCEqual "Equal"
#define XmtNitemStretch "itemStretch"
#define XmtCItemStretch "ItemStretch"
#define XmtNspace "space"
#define XmtCSpace "Space"
#define XmtNlabel "label"
#define XmtNlabelString "labelString"

Widget XmtCreateLayoutBox(Widget parent, String name, ArgList args, Cardinal num_args);
/* A box with orientation XmHORIZONTAL / XmVERTICAL. */
Widget XmtCreateLayoutRow(Widget parent, String name, ArgList args, Cardinal num_args);
Widget XmtCreateLayoutCol(Widget parent, String name, ArgList args, Cardinal num_args);
Widget XmtCreateLayoutString(Widget parent, String name, ArgList args, Cardinal num_args);
Widget XmtCreateLayoutSpace(Widget parent, String name, ArgList args, Cardinal num_args);
Widget XmtCreateLayoutSeparator(Widget parent, String name, ArgList args, Cardinal num_args);

#ifdef __cplusplus
}
#endif

#endif /* XMT_LAYOUTG_H */
