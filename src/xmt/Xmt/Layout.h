/*
 * Layout.h: the XmtLayout widget.
 */
#ifndef XMT_LAYOUT_H
#define XMT_LAYOUT_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

extern WidgetClass xmtLayoutWidgetClass;

typedef enum {
    XmtLayoutPoints,
    XmtLayoutInches,
    XmtLayoutMillimeters,
    XmtLayoutEms,
    XmtLayoutEns
} XmtLayoutUnitType;

Widget XmtCreateLayout(Widget parent, String name, ArgList args, Cardinal num_args);
int XmtLayoutConvertSizeToPixels(Widget w, double size, XmtLayoutUnitType units);

/* Installs the layout-string parser in the XmtLayout class. */
void XmtRegisterLayoutParser(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_LAYOUT_H */
