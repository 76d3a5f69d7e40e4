// What the in-process benchmarks share: the tool's window, built as main()
// builds it, and a direct update of its labels to measure against.
#ifndef KORVALENE_BENCH_WINDOW_H
#define KORVALENE_BENCH_WINDOW_H

#include "snapshot.h"

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

namespace bench {

// XtAppInitialize, the Xmt registrations, the widget tree from the tool's
// fallback resources and the realized window, as main() makes them; sets
// toplevel.  Returns the application context.
XtAppContext start_tool_window(int &argc, char **argv);

// Flushes and handles every pending X event and input.
void drain_events(XtAppContext app);

// The process's CPU time in seconds.
double cpu_seconds();

// Resident memory of the process in KiB.
long resident_kib();

// Snapshots in the kernel's format where calls come and go on both slots;
// `new_numbers` gives each a remote number of its own.
std::vector<std::string> make_snapshots(int n, bool new_numbers);

// The tool's eight labels by cached handle, updated directly with
// XmStringCreateLocalized and pixels.
class DirectLabels {
public:
    DirectLabels();
    void show(const SnapshotRows &rows);

private:
    Widget labels_[2][4];  // channel, line_stat, call_number, call_type
    unsigned long yellow_, red_, green_;
};

// Reads the device bytes that `fd` holds through the tool's framer and
// decoder, as the reader does, and shows the newest rows directly.
void read_and_show_directly(int fd, DirectLabels &labels);

}  // namespace bench

#endif
