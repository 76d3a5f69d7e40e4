/*
 * Procedures.h: named procedures that callback resources can call.
 */
#ifndef XMT_PROCEDURES_H
#define XMT_PROCEDURES_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*XmtProcedure)(void);

/* Pseudo-types of implicit arguments. */
#define XmtRCallbackWidget "XmtCallbackWidget"
#define XmtRCallbackData "XmtCallbackData"
#define XmtRCallbackUnused "XmtCallbackUnused"

typedef struct {
    String name;
    XmtProcedure function;     /* cast the function to XmtProcedure */
    String argument_types[8];  /* representation types, at most 8 */
} XmtProcedureInfo;

void XmtRegisterProcedures(XmtProcedureInfo *procedures, Cardinal num_procedures);
void XmtRegisterCallbackProcedure(String name, XtCallbackProc proc, String type);
/* Triples of (name, procedure, client-data type), ended by NULL. */
void XmtVaRegisterCallbackProcedures(String name, XtCallbackProc proc, String type, ...);
/* NULL when no procedure of that name is registered. */
XmtProcedureInfo *XmtLookupProcedure(String name);

void XmtRegisterXtProcedures(void);
void XmtRegisterXmtProcedures(void);

#ifdef __cplusplus
}
#endif

#endif /* XMT_PROCEDURES_H */
