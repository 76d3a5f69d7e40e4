/*
 * SetValue.h: setting one resource of a widget from a string.
 */
#ifndef XMT_SETVALUE_H
#define XMT_SETVALUE_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Converts `value` from String to the type of `resource` and sets it:
 * one XtVaSetValues with one XtVaTypedArg of type "String". */
void XmtSetValue(Widget w, String resource, String value);
/* The same with the resource's representation type given. */
void XmtSetTypedValue(Widget w, String resource, String type, String value);

#ifdef __cplusplus
}
#endif

#endif /* XMT_SETVALUE_H */
