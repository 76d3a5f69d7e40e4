// The status snapshot reader: the read input callback of the status device.
//
// The device's descriptor is non-blocking (watch_status_file sets it so):
// each call takes what has arrived, at most kReadBudget bytes, and returns
// to the event loop, so that the window is redrawn and can be closed
// whatever the device sends or withholds.  A line or a snapshot that is not
// complete yet stays in the framer (snapshot.h) until later bytes complete
// it.  Of the whole snapshots that a call completes, the rows are shown
// once, as the newest of them leave them.  At the end of the stream, or on
// a read error, the tool stops watching the device: the window keeps the
// last status shown.
#include "monitor.h"
#include "snapshot.h"
#include "xt_guard.h"

#include <unistd.h>

#include <cerrno>

namespace {

// The kernel's device hands over a whole snapshot (up to 2 KB) per read,
// and answers a shorter read with 0, losing that update.
constexpr std::size_t kReadSize = 4096;
constexpr std::size_t kReadBudget = 8 * kReadSize;

void show_rows(const SnapshotRows &rows) {
    for (int slot = 0; slot < 2; ++slot) {
        if (!rows.shown[slot]) continue;
        const RowTexts &r = rows.row[slot];
        show_channel(slot, r.colour, r.number, r.state, r.type, r.driver_id);
    }
}

void stop_watching() {
    if (status_input) XtRemoveInput(status_input);
    status_input = 0;
}

// Takes what has arrived, at most kReadBudget bytes, and shows the rows
// that the whole snapshots among it leave.
void read_and_show() {
    char *const lines[kSnapshotLines] = {line_buf1, line_buf2, line_buf3, line_buf4, line_buf5, line_buf6};
    SnapshotRows newest{};

    char chunk[kReadSize];
    for (std::size_t taken = 0; taken < kReadBudget;) {
        ssize_t n = read(fileno(status_file), chunk, sizeof chunk);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
            take_snapshots(status_framer, lines, chunk, static_cast<std::size_t>(n), newest);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end of the stream, or a read error: nothing more will come,
        // and a snapshot cut short by it is not shown.
        stop_watching();
        break;
    }
    show_rows(newest);
}

}  // namespace

void on_status_readable(XtPointer, int *, XtInputId *) noexcept {
    xmt::xt_guard("on_status_readable", [] { read_and_show(); });
}
