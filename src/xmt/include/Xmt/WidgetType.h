/*
 * WidgetType.h: the registry of widget type names used by "xmtChildren"
 * and "xmtType" resources (see Create.h).
 *
 * A type is either a widget class, created with XtCreateWidget (or, for a
 * popup type, XtCreatePopupShell), or a Motif-style constructor, which
 * creates the widget, and whatever it needs around it, itself.  Popup types
 * are never managed.
 *
 * Names are case sensitive.  Registering a name that is already registered
 * replaces its type: the later registration wins, and the record that
 * XmtLookupWidgetType returned for the name now describes the new type.
 * A NULL name, or a NULL class or constructor, registers nothing.  The
 * registry copies the name; records live until the process ends.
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

/* Registers the 58 Motif type names, each bound to its Motif creation
 * function (XmLabel to XmCreateLabel, XmScrolledText to XmCreateScrolledText,
 * ...).  The types whose constructor creates a shell of its own are popup
 * types: XmDialogShell, XmMenuShell, XmPopupMenu, XmPulldownMenu and the
 * thirteen XmXxxDialog types; the widget created (the box inside the dialog
 * shell, the menu pane) is left unmanaged, so it pops up only when the
 * application manages it.  The scrolled types XmScrolledText and
 * XmScrolledList create their scrolled window as a child of the parent and
 * are managed like plain widgets. */
void XmtRegisterMotifWidgets(void);
void XmtRegisterXmtWidgets(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_WIDGETTYPE_H */
