// The tool's window built by hand with plain Motif, for comparison: an
// XmForm holding the same eight labels at the same sizes, each in an
// etched-out XmFrame with an XmLabel caption to its left.  It only shows
// the window; it reads no device.
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Xm.h>

#include <cmath>

namespace {

const char *const kNames[] = {"channel0", "line_stat0", "call_number0", "call_type0",
                              "channel1", "line_stat1", "call_number1", "call_type1"};
// Indexed by r * 4 + i, the same order as kNames, so caption k belongs to label k.
const char *const kCaptions[] = {"Kanal 0: ", "Status:", "Nummer:", "Typ:", "Kanal 1: ", "Status:", "Nummer:", "Typ:"};
// One width per column, shared by both rows.
const int kWidthMM[] = {20, 25, 50, 20};

String fallback[] = {"*fontList: 6x10=R,", nullptr};

}  // namespace

int main(int argc, char **argv) {
    XtAppContext app;
    Widget top = XtAppInitialize(&app, "PlainLabels", nullptr, 0, &argc, argv, fallback, nullptr, 0);
    Screen *s = XtScreen(top);
    // Integer pixels per millimetre, averaged over both axes; 1920 px over 508 mm and 1080 px over
    // 286 mm both give 3.
    const int ppmm = (WidthOfScreen(s) / WidthMMOfScreen(s) + HeightOfScreen(s) / HeightMMOfScreen(s)) / 2;
    // 12 points is 12 / 72 inch, about 4.23 mm; at 3 pixels per mm that is 12.7, truncated to 12.
    const auto height = static_cast<Dimension>(std::trunc(12.0 / 72 * 25.4 * ppmm));

    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, top, XmNhorizontalSpacing, 4, XmNverticalSpacing,
                                          4, nullptr);
    Widget row_above = nullptr;
    for (int r = 0; r < 2; ++r) {
        Widget left = nullptr, first_frame = nullptr;
        for (int i = 0; i < 4; ++i) {
            const int k = r * 4 + i;
            XmString text = XmStringCreateLocalized(const_cast<char *>(kCaptions[k]));
            // A caption attaches to the previous frame's right, or to the form's left edge at the
            // start of a row; its top offset of 9 lowers it inside the row.
            Widget caption = XtVaCreateManagedWidget(
                "caption", xmLabelWidgetClass, form, XmNlabelString, text, XmNmarginWidth, 0, XmNmarginHeight, 0,
                XmNleftAttachment, left ? XmATTACH_WIDGET : XmATTACH_FORM, XmNleftWidget, left, XmNtopAttachment,
                row_above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, row_above, XmNtopOffset, 9, nullptr);
            XmStringFree(text);
            Widget frame = XtVaCreateManagedWidget(
                "frame", xmFrameWidgetClass, form, XmNshadowType, XmSHADOW_ETCHED_OUT, XmNmarginWidth, 2,
                XmNmarginHeight, 2, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, caption, XmNleftOffset, 2,
                XmNtopAttachment, row_above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, row_above, nullptr);
            // With recomputeSize off, the label keeps this fixed size when its text changes.
            XtVaCreateManagedWidget(kNames[k], xmLabelWidgetClass, frame, XmNrecomputeSize, False, XmNwidth,
                                    static_cast<Dimension>(kWidthMM[i] * ppmm), XmNheight, height, nullptr);
            if (!first_frame) first_frame = frame;
            left = frame;
        }
        // The next row hangs below this row's first frame.
        row_above = first_frame;
    }
    XtRealizeWidget(top);
    XtAppMainLoop(app);
}
