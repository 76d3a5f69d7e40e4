// The status snapshot reader: the read input callback of the status device.
//
// Each call reads one six-line snapshot (blocking until all six lines have
// come) and shows slots 0 and 1.  Whole snapshots that the stream has
// already taken from the device are shown in the same call, since they do
// not make the descriptor readable again; the remains of a broken one are
// dropped, so that the next snapshot's lines keep their places.  At the end
// of the stream, or on a read error, the tool stops watching the device:
// the window keeps the last status shown.
#include "monitor.h"
#include "snapshot.h"

namespace {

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

}  // namespace

void on_status_readable(XtPointer, int *, XtInputId *) {
    char *const bufs[kSnapshotLines] = {line_buf1, line_buf2, line_buf3, line_buf4, line_buf5, line_buf6};
    do {
        if (read_snapshot(status_file, bufs, kLineBufferSize) == kSnapshotLines) {
            SnapshotRows rows;
            decode_snapshot(line_buf1, line_buf2, line_buf4, line_buf6, &rows);
            show_rows(rows);
        }
        if (std::feof(status_file) || std::ferror(status_file)) {
            stop_watching();
            return;
        }
    } while (stream_holds_snapshot(status_file));
    drop_broken_remains(status_file);
}
