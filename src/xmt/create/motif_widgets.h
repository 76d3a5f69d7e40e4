// The table behind XmtRegisterMotifWidgets, open to the tests.
#ifndef XMT_MOTIF_WIDGETS_H
#define XMT_MOTIF_WIDGETS_H

#include <Xmt/WidgetType.h>

#include <cstddef>

namespace xmt::detail {

struct MotifWidgetType {
    const char *name;                  // "XmLabel"
    XmtWidgetConstructor constructor;  // calls XmCreateLabel
    bool popup;                        // creates a shell of its own
};

extern const MotifWidgetType kMotifWidgetTypes[];
extern const std::size_t kMotifWidgetTypeCount;

}  // namespace xmt::detail

#endif
