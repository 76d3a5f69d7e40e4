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
 * database, looked up like the parent's own resources (by its full name
 * and class path), creates the declared children and recurses into each
 * of them.
 *
 * The value is a list of declarations "{modifier} type child {, child} ;"
 * (grammar in children_parse.h); the modifiers are "managed" (the default)
 * and "unmanaged", and the last one given decides.  Children are created
 * in declaration order, with no arguments, each managed as it is created
 * unless declared "unmanaged"; a child of a popup type is created as a
 * popup and never managed.  Only then are the new children's own
 * "xmtChildren" read, child by child in declaration order, so a widget
 * always exists before its children.
 *
 * A child's "xmtCreationCallback" (class "XmtCreationCallback", a callback
 * list converted from its string like any callback resource) is called
 * once the child has been created and managed, before its own children
 * are created, with no call data.
 *
 * Faults are Xt warnings (through XmtWidgetWarningMsg, message name
 * "XmtCreateChildren") and never stop the rest of the value:
 *   - a type that is not registered: one warning per declaration naming
 *     the type and the parent; none of its children is created;
 *   - a malformed declaration: one warning quoting its text (through the
 *     next ";") with the offset of the fault; nothing of it is created;
 *   - a tree more than 100 levels deep below `parent` (a value that
 *     matches its own children): one warning, nothing deeper is created. */
void XmtCreateChildren(Widget parent);

/* Creates the child `name` of `parent` whose type is its "xmtType"
 * resource (class "XmtType"; the child, not yet created, has the class
 * "XmtChild" in that lookup, so match it by name), managed unless the type
 * is a popup type, then its own children as XmtCreateChildren does.
 * NULL, with a warning, when the child has no "xmtType" or the type is not
 * registered. */
Widget XmtCreateChild(Widget parent, String name);

#ifdef __cplusplus
}
#endif

#endif /* XMT_CREATE_H */
