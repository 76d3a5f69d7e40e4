/*
 * LayoutP.h: the records of the XmtLayout widget and its gadgets.
 */
#ifndef XMT_LAYOUTP_H
#define XMT_LAYOUTP_H

#include <Xm/BulletinBP.h>
#include <Xm/ManagerP.h>
#include <X11/RectObjP.h>
#include <Xmt/Layout.h>
#include <Xmt/LayoutG.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Turns a layout string into boxes and items of the layout `w`. */
typedef void (*XmtLayoutParserProc)(Widget w, String layout);

typedef struct {
    XmtLayoutParserProc parser; /* NULL until XmtRegisterLayoutParser() */
    XtPointer extension;
} XmtLayoutClassPart;

typedef struct _XmtLayoutClassRec {
    CoreClassPart core_class;
    CompositeClassPart composite_class;
    ConstraintClassPart constraint_class;
    XmManagerClassPart manager_class;
    XmBulletinBoardClassPart bulletin_board_class;
    XmtLayoutClassPart layout_class;
} XmtLayoutClassRec;

extern XmtLayoutClassRec xmtLayoutClassRec;

typedef struct {
    /* resources */
    String layout;             /* a copy of our own */
    unsigned char orientation; /* of topbox */
    XmFontList font_list;      /* a copy of our own */
    XFontStruct *font;
    /* private */
    Widget topbox;
    int pixels_per_mm;
    GC text_gc;             /* captions and strings; font set per draw */
    GC line_gc;             /* single and double frame lines */
    XtPointer state;        /* items held for children to come */
    int disabled;           /* XmtLayoutDisableLayout count */
    Boolean pending_layout; /* a layout was asked for while disabled */
    Boolean in_layout;
    int next_position; /* order keys given out so far */
} XmtLayoutPart;

typedef struct _XmtLayoutRec {
    CorePart core;
    CompositePart composite;
    ConstraintPart constraint;
    XmManagerPart manager;
    XmBulletinBoardPart bulletin_board;
    XmtLayoutPart layout;
} XmtLayoutRec;

typedef struct {
    /* resources */
    Widget in;
    Dimension width, height;
    int stretch, shrink;
    Dimension margin_width, margin_height;
    XmString caption; /* a copy of our own */
    unsigned char caption_position;
    unsigned char caption_justification;
    unsigned char caption_alignment;
    Dimension caption_margin;
    unsigned char frame_type;
    unsigned char frame_line_type;
    unsigned char frame_position;
    Dimension frame_margin;
    Dimension frame_thickness;
    /* private */
    int order;                         /* order in its box: the string's, else creation */
    Dimension pref_width, pref_height; /* the child's own size */
    XRectangle caption_rect;           /* where the caption was last placed */
    XRectangle frame_rect;             /* where the frame was last placed */
    Boolean placed;
} XmtLayoutConstraintsPart;

typedef struct _XmtLayoutConstraintsRec {
    XmManagerConstraintPart manager;
    XmBulletinBoardConstraintPart bulletin_board;
    XmtLayoutConstraintsPart layout;
} XmtLayoutConstraintsRec, *XmtLayoutConstraints;

/* Gadgets. */
typedef struct {
    XtPointer extension;
} XmtLayoutGadgetClassPart;

typedef struct _XmtLayoutGadgetClassRec {
    RectObjClassPart rect_class;
    XmtLayoutGadgetClassPart layout_gadget_class;
} XmtLayoutGadgetClassRec;

typedef struct {
    char unused;
} XmtLayoutGadgetPart;

typedef struct {
    unsigned char orientation;
    Boolean equal;
    Dimension item_stretch;
    Dimension space;
} XmtLayoutBoxPart;

typedef struct {
    String label;          /* not kept after creation */
    XmString label_string; /* a copy of our own */
} XmtLayoutStringPart;

typedef struct {
    unsigned char orientation;
} XmtLayoutSeparatorPart;

typedef struct _XmtLayoutGadgetRec {
    ObjectPart object;
    RectObjPart rectangle;
    XmtLayoutGadgetPart layout_gadget;
} XmtLayoutGadgetRec;

typedef struct _XmtLayoutBoxRec {
    ObjectPart object;
    RectObjPart rectangle;
    XmtLayoutGadgetPart layout_gadget;
    XmtLayoutBoxPart box;
} XmtLayoutBoxRec;

typedef struct _XmtLayoutStringRec {
    ObjectPart object;
    RectObjPart rectangle;
    XmtLayoutGadgetPart layout_gadget;
    XmtLayoutStringPart string;
} XmtLayoutStringRec;

typedef struct _XmtLayoutSeparatorRec {
    ObjectPart object;
    RectObjPart rectangle;
    XmtLayoutGadgetPart layout_gadget;
    XmtLayoutSeparatorPart separator;
} XmtLayoutSeparatorRec;

#define XmtLayoutConstraintsOf(w) (&((XmtLayoutConstraints)((w)->core.constraints))->layout)

#ifdef __cplusplus
}
#endif

#endif /* XMT_LAYOUTP_H */
