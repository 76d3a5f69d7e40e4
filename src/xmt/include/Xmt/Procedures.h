/*
 * Procedures.h: named procedures that callback resources can call.
 *
 * A callback resource (converted by XmtConvertStringToCallback, see
 * Converters.h) names procedures registered here, each with its argument
 * list:  name(arg, ...); name(...) ...  (the grammar is in
 * callback_parse.h).  The name is looked up each time the callback runs,
 * so a procedure may be registered after the resource was converted.
 *
 * Argument types: three pseudo-types take no written argument and are
 * filled in when the callback runs; every other type is a representation
 * type to which the written argument (a string) is converted with the
 * calling widget's converters (XtRString is passed as it is).  A callback
 * whose number of written arguments differs from the number of
 * non-implicit types, or that names no registered procedure, or one of
 * whose arguments does not convert, writes one warning and calls nothing.
 * Each argument is passed as one machine word: pointer and integer types
 * only, no floating-point types.
 *
 * Names are unique: registering a name again replaces the earlier record.
 */
#ifndef XMT_PROCEDURES_H
#define XMT_PROCEDURES_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*XmtProcedure)(void);

/* Pseudo-types of implicit arguments. */
#define XmtRCallbackWidget "XmtCallbackWidget" /* the widget whose callback list runs */
#define XmtRCallbackData "XmtCallbackData"     /* that list's call data */
#define XmtRCallbackUnused "XmtCallbackUnused" /* a null pointer */

typedef struct {
    String name;
    XmtProcedure function;    /* cast the function to XmtProcedure */
    String argument_types[8]; /* representation types, at most 8; a NULL ends the list */
} XmtProcedureInfo;

/* Keeps pointers to the records, not copies: the records and their strings
 * must live as long as any callback may call them.  A record without a
 * name or a function is reported and skipped. */
void XmtRegisterProcedures(XmtProcedureInfo *procedures, Cardinal num_procedures);
/* Registers `proc` as a procedure of the argument types
 * (XmtCallbackWidget, `type`, XmtCallbackData), in a record (with copies of
 * the strings) that lives until the process ends.  `type` is the client
 * data's type: XmtCallbackUnused for a procedure that resource files call
 * with no argument and that gets a null client data. */
void XmtRegisterCallbackProcedure(String name, XtCallbackProc proc, String type);
/* Triples of (name, procedure, client-data type), ended by NULL. */
void XmtVaRegisterCallbackProcedures(String name, XtCallbackProc proc, String type, ...);
/* NULL when no procedure of that name is registered. */
XmtProcedureInfo *XmtLookupProcedure(String name);

/* Registers these 19 X Toolkit functions under their own names:
 *
 *   XtAddCallbacks          (XtRWidget, XtRString, XtRCallback)
 *   XtAugmentTranslations   (XtRWidget, XtRTranslationTable)
 *   XtCallbackExclusive     (XmtCallbackWidget, XtRWidget, XmtCallbackData)
 *   XtCallbackNone          (XmtCallbackWidget, XtRWidget, XmtCallbackData)
 *   XtCallbackNonexclusive  (XmtCallbackWidget, XtRWidget, XmtCallbackData)
 *   XtDestroyWidget         (XtRWidget)
 *   XtInstallAccelerators   (XtRWidget, XtRWidget)
 *   XtInstallAllAccelerators(XtRWidget, XtRWidget)
 *   XtManageChild           (XtRWidget)
 *   XtMapWidget             (XtRWidget)
 *   XtOverrideTranslations  (XtRWidget, XtRTranslationTable)
 *   XtPopdown               (XtRWidget)
 *   XtPopup                 (XtRWidget, "GrabKind")
 *   XtRealizeWidget         (XtRWidget)
 *   XtRemoveAllCallbacks    (XtRWidget, XtRString)
 *   XtSetKeyboardFocus      (XtRWidget, XtRWidget)
 *   XtSetSensitive          (XtRWidget, XtRBoolean)
 *   XtUnmanageChild         (XtRWidget)
 *   XtUnmapWidget           (XtRWidget)
 *
 * and a String-to-"GrabKind" converter for XtPopup: "XtGrabNone",
 * "XtGrabNonexclusive", "XtGrabExclusive", the "XtGrab" prefix optional,
 * in any case.  Widget arguments need a String-to-Widget converter
 * (XmtRegisterWidgetConverter). */
void XmtRegisterXtProcedures(void);

/* Registers the Xmt functions of this layer that make sense from a
 * resource file:
 *
 *   XmtAddDeleteCallback    (XtRWidget, XmRDeleteResponse, XtRCallback)
 *   XmtCreateChild          (XtRWidget, XtRString)
 *   XmtCreateChildren       (XtRWidget)
 *   XmtSetTypedValue        (XtRWidget, XtRString, XtRString, XtRString)
 *   XmtSetValue             (XtRWidget, XtRString, XtRString)
 *
 * From a resource file XmtAddDeleteCallback takes a callback list in the
 * place of the procedure and its client data, and binds each of its
 * entries: XmtAddDeleteCallback(toplevel, do_nothing, "quitting()").
 * XmtCreateChild's result is dropped. */
void XmtRegisterXmtProcedures(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_PROCEDURES_H */
