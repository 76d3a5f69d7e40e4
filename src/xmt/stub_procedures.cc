// Placeholder until named procedures land.
#include <Xmt/Converters.h>
#include <Xmt/Procedures.h>
#include <Xmt/Xmt.h>

// Registration keeps nothing, so XmtLookupProcedure returns null for every name, including after
// XmtRegisterXtProcedures and XmtRegisterXmtProcedures.
extern "C" void XmtRegisterProcedures(XmtProcedureInfo *, Cardinal) {}
extern "C" void XmtRegisterCallbackProcedure(String, XtCallbackProc, String) {}
extern "C" void XmtVaRegisterCallbackProcedures(String, XtCallbackProc, String, ...) {}
extern "C" XmtProcedureInfo *XmtLookupProcedure(String) { return nullptr; }
extern "C" void XmtRegisterXtProcedures(void) {}
extern "C" void XmtRegisterXmtProcedures(void) {}
// No String-to-Callback converter is installed, and XmtConvertStringToCallback returns False for
// every string without writing `to`.
extern "C" void XmtRegisterCallbackConverter(void) {}
extern "C" Boolean XmtConvertStringToCallback(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) { return False; }
// Sets no delete response and adds no protocol callback.
extern "C" void XmtAddDeleteCallback(Widget, int, XtCallbackProc, XtPointer) {}
