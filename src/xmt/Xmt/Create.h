/*
 * Create.h: building widget trees from "xmtChildren" resources.
 */
#ifndef XMT_CREATE_H
#define XMT_CREATE_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads `parent`'s "xmtChildren" (class "XmtChildren") from the resource
 * database, creates the declared children and recurses into each of them. */
void XmtCreateChildren(Widget parent);

/* Creates the child `name` of `parent` whose type is its "xmtType"
 * resource, then its own children; NULL when it cannot be created. */
Widget XmtCreateChild(Widget parent, String name);

#ifdef __cplusplus
}
#endif

#endif /* XMT_CREATE_H */
