/*
 * Converters.h: Xmt's String-to-type resource converters.
 *
 * Each XmtRegister...Converter() may be called more than once; it
 * registers with XtSetTypeConverter, so a later registration for the same
 * pair of types takes the place of an earlier one (Motif's among them).
 */
#ifndef XMT_CONVERTERS_H
#define XMT_CONVERTERS_H

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

void XmtRegisterWidgetConverter(void);
/* String to XtRCallback: a list of calls of named procedures
 * (Procedures.h).  The string is only parsed here; a string that does not
 * parse is reported with a string-conversion warning and converts to an
 * empty list. */
void XmtRegisterCallbackConverter(void);
void XmtRegisterXmStringConverter(void);
void XmtRegisterPixmapConverter(void);
void XmtRegisterBitmapConverter(void);

Boolean XmtConvertStringToWidget(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *);
Boolean XmtConvertStringToCallback(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *);
Boolean XmtConvertStringToXmString(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *);
Boolean XmtConvertStringToPixmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *);
Boolean XmtConvertStringToBitmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *);

#ifdef __cplusplus
}
#endif

#endif /* XMT_CONVERTERS_H */
