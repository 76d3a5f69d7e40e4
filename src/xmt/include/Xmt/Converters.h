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

/* A converter marked so lets no C++ exception out: what goes wrong inside
 * it is reported as a toolkit warning. */
#ifndef XMT_NOEXCEPT
#ifdef __cplusplus
#define XMT_NOEXCEPT noexcept
#else
#define XMT_NOEXCEPT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The four registrations below first have Motif register its own
 * converters (once per process), so that Xmt's, registered afterwards,
 * stay in force.
 *
 * Widget:   to "Widget", "MenuWidget" and "Window" (the named widget's
 *           window; it must be realized); the string is an XmtNameToWidget
 *           path looked up from the object whose resource is converted.
 * XmString: to "XmString" through the rules of XmtCreateXmString; an
 *           unknown escape is kept as text with a string-conversion
 *           warning, and the conversion succeeds.
 * Pixmap:   to "Pixmap" and Motif's "PrimForegroundPixmap",
 *           "ManForegroundPixmap", "GadgetPixmap", "LargeIconPixmap",
 *           "SmallIconPixmap" and "DynamicPixmap", from XPM (or XBM) files.
 * Bitmap:   to "Bitmap" from XBM files.
 * How image files are found: see src/xmt/converters/pixmap.cc. */
void XmtRegisterWidgetConverter(void);
/* String to XtRCallback: a list of calls of named procedures
 * (Procedures.h).  The string is only parsed here; a string that does not
 * parse is reported with a string-conversion warning and converts to an
 * empty list. */
void XmtRegisterCallbackConverter(void);
void XmtRegisterXmStringConverter(void);
void XmtRegisterPixmapConverter(void);
void XmtRegisterBitmapConverter(void);

Boolean XmtConvertStringToWidget(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) XMT_NOEXCEPT;
Boolean XmtConvertStringToCallback(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) XMT_NOEXCEPT;
Boolean XmtConvertStringToXmString(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) XMT_NOEXCEPT;
Boolean XmtConvertStringToPixmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) XMT_NOEXCEPT;
Boolean XmtConvertStringToBitmap(Display *, XrmValue *, Cardinal *, XrmValue *, XrmValue *, XtPointer *) XMT_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* XMT_CONVERTERS_H */
