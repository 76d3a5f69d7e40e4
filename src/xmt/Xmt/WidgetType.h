/*
 * WidgetType.h: the registry of widget type names used by "xmtChildren"
 * resources (see Create.h).
 */
#ifndef XMT_WIDGETTYPE_H
#define XMT_WIDGETTYPE_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef Widget (*XmtWidgetConstructor)(Widget parent, String name, ArgList args, Cardinal num_args);

/* A registered type: either a widget class or a Motif-style constructor.
 * Popup types are created as pop-up children and never managed. */
typedef struct {
    String name;
    WidgetClass wclass;               /* NULL when a constructor is given */
    XmtWidgetConstructor constructor; /* NULL when a class is given */
    Boolean popup;
} XmtWidgetType;

void XmtRegisterWidgetClass(String name, WidgetClass wclass);
void XmtRegisterWidgetConstructor(String name, XmtWidgetConstructor constructor);
void XmtRegisterPopupClass(String name, WidgetClass wclass);
void XmtRegisterPopupConstructor(String name, XmtWidgetConstructor constructor);
/* Pairs of (name, class) / (name, constructor), ended by NULL. */
void XmtVaRegisterWidgetClasses(String name, WidgetClass wclass, ...);
void XmtVaRegisterWidgetConstructors(String name, XmtWidgetConstructor constructor, ...);

/* NULL when the name is not registered. */
XmtWidgetType *XmtLookupWidgetType(String name);

void XmtRegisterMotifWidgets(void);
void XmtRegisterXmtWidgets(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_WIDGETTYPE_H */
