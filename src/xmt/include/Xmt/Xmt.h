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
void XmtWarningMsg(String name, String type, String msg, ...) __attribute__((format(printf, 3, 4)));
void XmtErrorMsg(String name, String type, String msg, ...) __attribute__((format(printf, 3, 4), noreturn));
/* The same, routed through the application context of `w`. */
void XmtWidgetWarningMsg(Widget w, String name, String type, String msg, ...) __attribute__((format(printf, 4, 5)));

/* Finds a widget by a name path; NULL when nothing matches.  Never writes
 * a message.  Supported forms:
 *   "*name"         a widget of that name at any depth below the root of
 *                   `ref`'s tree (the ancestor without a parent), which
 *                   itself never matches;
 *   "a.b", "a*b.c"  resource-name syntax: "." binds a component to the
 *                   level right below the one before (or below the root),
 *                   "*" lets any number of levels come in between;
 *   "?"             as a component: any one widget;
 *   a class name    in place of an instance name ("*XmLabel");
 *   leading "^"/"~" move the search root first: "^" to the parent, "~" to
 *                   the nearest shell (the widget itself if it is one);
 *                   several apply right to left ("~^" is the shell of the
 *                   parent).  The rest of the path is then searched below
 *                   that widget; with nothing after them the widget itself
 *                   is the result.
 * When several widgets fit, the one with the fewest levels below the
 * search root wins; at equal depth the first in a depth-first walk that
 * visits, at each widget, its ordinary children before its pop-up
 * children, each in list order.  An empty path, or one with an empty
 * component ("a..b", "a."), matches nothing. */
Widget XmtNameToWidget(Widget ref, String name);

/* Compound strings with Xmt's "@" escapes: "@@" is one "@"; "@fX",
 * "@f(XY" and "@f[tag]" switch to a font-list tag of one, two or any
 * number of characters ("@f[]": back to the default); a newline is a line
 * break.  Text before any switch carries XmFONTLIST_DEFAULT_TAG.  Other
 * "@" sequences (a lone "@" at the end, an incomplete "@f") stay in the
 * text, with one warning for the string.  "" gives an empty string.  The
 * caller frees the result with XmStringFree. */
XmString XmtCreateXmString(String s);

/* Binds `proc` (with `data`) to the window manager's WM_DELETE_WINDOW on
 * `shell` and sets the shell's deleteResponse to `response`. */
void XmtAddDeleteCallback(Widget shell, int response, XtCallbackProc proc, XtPointer data);

#ifdef __cplusplus
}
#endif

#endif /* XMT_XMT_H */
