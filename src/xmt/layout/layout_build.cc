// Installs the layout-string parser in the XmtLayout class: the string is
// parsed into a tree (layout_parse.h) and the tree made into boxes, gadgets
// and held items of the layout.
#include "layout_internal.h"
#include "layout_parse.h"

#include <Xmt/Xmt.h>

namespace {

void parse_and_apply(Widget w, String text) {
    xmt::layout::ParseResult result = xmt::layout::parse_layout(text ? text : "");
    if (!result.ok)
        XmtWidgetWarningMsg(w, "XmtLayout", "syntaxError", "%s: %s", XtName(w),
                            xmt::layout::describe_error(result).c_str());
    // What parsed before an error is kept.
    Widget top = reinterpret_cast<XmtLayoutWidget>(w)->layout.topbox;
    if (top) xmt::detail::layout_build(w, top, result.items);
}

}  // namespace

extern "C" void XmtRegisterLayoutParser(void) {
    xmtLayoutClassRec.layout_class.parser = parse_and_apply;
}
