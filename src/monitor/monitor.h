// korvalene: the channel status monitor.
//
// Start reading at main() (main.cc).  Start-up builds the window from the
// fallback resources through Xmt, allocates the six snapshot line buffers
// and opens "/dev/isdninfo"; from then on everything runs in two callbacks
// of the X Toolkit's event loop: on_status_readable(), which takes what the
// device has sent without ever waiting for more, assembles it into status
// snapshots and updates the channel rows of slots 0 and 1, and
// quit_monitor(), which releases what start-up acquired and exits.
//
// The files: main.cc (start-up), line_buffers.cc, status_device.cc (the
// device and its input source), snapshot_reader.cc (the input callback),
// snapshot.{h,cc} (framing and decoding of snapshots: no X, no I/O),
// channel_row.cc and label_setters.cc (the rows' labels through Xmt),
// quit.cc, and globals.cc (the process-global state below).
#ifndef KORVALENE_MONITOR_H
#define KORVALENE_MONITOR_H

#include <X11/Intrinsic.h>

#include <cstdio>

#include "snapshot.h"

// Process-global state.  Written once during start-up; released only by
// quit_monitor().
extern Widget toplevel;         // the top-level application shell
extern FILE *status_file;       // read stream on the status device (non-blocking)
extern XtInputId status_input;  // its read input source; 0 once removed
extern char *line_buf1, *line_buf2, *line_buf3, *line_buf4, *line_buf5, *line_buf6;
extern SnapshotFramer status_framer;  // the snapshot being assembled from the device

constexpr const char *kStatusDevice = "/dev/isdninfo";

// Allocates the six line buffers, then calls open_status_device(app).
// Exits with status 1, silently, when an allocation fails.
void alloc_line_buffers(XtAppContext app);

// Opens the status device and watches it (watch_status_file).  Exits with
// status 1 and the perror() line when the device cannot be opened.
void open_status_device(XtAppContext app);

// Makes status_file's descriptor non-blocking and registers
// on_status_readable() for read readiness on it.
void watch_status_file(XtAppContext app);

// Read input callback of the status device.
void on_status_readable(XtPointer client_data, int *source, XtInputId *id) noexcept;

// Sets the four labels of channel slot `slot`.
void show_channel(int slot, const char *colour, const char *number, const char *state, const char *type,
                  const char *driver_id);

// Set the labelString / background of the widget that `path` names below
// the root of toplevel's tree; a path that names nothing is skipped.
void set_label_text(const char *path, const char *value);
void set_label_background(const char *path, const char *value);

// Removes the input source, closes the device, frees the line buffers and
// exits with status 0.  Has the form of an X Toolkit callback.
void quit_monitor(Widget w, XtPointer client_data, XtPointer call_data) noexcept;

#endif
