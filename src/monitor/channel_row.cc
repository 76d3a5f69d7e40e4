// The update of one channel row.
#include "monitor.h"

#include <cstdio>

// Fills slot `slot`'s four labels, found by widget name; a name that matches no widget is skipped
// silently.
void show_channel(int slot, const char *colour, const char *number, const char *state, const char *type,
                  const char *driver_id) {
    // 40 bytes holds "*call_number", the longest prefix, plus any int's digits and sign.
    char name[40];
    std::snprintf(name, sizeof name, "*line_stat%d", slot);
    set_label_text(name, state);
    // Only the state label takes the colour.
    set_label_background(name, colour);
    std::snprintf(name, sizeof name, "*channel%d", slot);
    set_label_text(name, driver_id);
    std::snprintf(name, sizeof name, "*call_number%d", slot);
    set_label_text(name, number);
    std::snprintf(name, sizeof name, "*call_type%d", slot);
    set_label_text(name, type);
}
