/*
 * Xmt.h: the core of korvalene's compact Xmt layer.
 *
 * This is a small re-implementation, written for this project, of the parts
 * of the Xmt ("Motif Tools") API that the tool and its resource files rely on.
 * Each topic has a header of its own; this one holds what every part shares.
 */
#ifndef XMT_XMT_H
#define XMT_XMT_H

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Warnings and errors.  The message is formatted printf-style, prefixed
 * with "name: " and handed to XtAppWarningMsg / XtAppErrorMsg of the
 * widget's (or, with NULL, the default) application context, with the
 * message name `name`, the type `type` and the class "XmtWarning" /
 * "XmtError".  XmtErrorMsg does not return. */
void XmtWarningMsg(String name, String type, String msg, ...)
    __attribute__((format(printf, 3, 4)));
void XmtErrorMsg(String name, String type, String msg, ...)
    __attribute__((format(printf, 3, 4), noreturn));
/* The same, routed through the application context of `w`. */
void XmtWidgetWarningMsg(Widget w, String name, String type, String msg, ...)
    __attribute__((format(printf, 4, 5)));

/* Name lookup below the root of `ref`'s widget tree; NULL when nothing
 * matches.  Never writes a message.  (See NameToWidget.cc for the rules.) */
Widget XmtNameToWidget(Widget ref, String name);

/* Compound strings with Xmt's "@" escapes ("@@", "@f..."); newline is a
 * line break.  The caller frees the result with XmStringFree. */
XmString XmtCreateXmString(String s);

/* Binds `proc` (with `data`) to the window manager's WM_DELETE_WINDOW on
 * `shell` and sets the shell's deleteResponse to `response`. */
void XmtAddDeleteCallback(Widget shell, int response, XtCallbackProc proc, XtPointer data);

#ifdef __cplusplus
}
#endif

#endif /* XMT_XMT_H */
