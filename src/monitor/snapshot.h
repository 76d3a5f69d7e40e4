// Decoding of one status snapshot: line texts in, row texts out.  No X, no
// I/O, so that the decoding can be tested and fuzzed alone.
//
// A snapshot line is a 7-character label followed by one token per channel
// slot, each token followed by one white-space character.  Slot 0 takes the
// first token after the label and slot 1 the next one, found by a cursor
// that each scan advances by the length of the token it took plus one,
// counted from where the cursor stood.  Scans never leave their line, and
// a token longer than its text buffer is cut to fit while the cursor still
// moves past the whole token.
#ifndef KORVALENE_SNAPSHOT_H
#define KORVALENE_SNAPSHOT_H

#include <cstddef>

constexpr int kSnapshotLines = 6;
constexpr std::size_t kLabelLength = 7;  // bytes of each line's label
constexpr std::size_t kTextSize = 32;    // driver id, remote number: 31 characters
constexpr std::size_t kTokenSize = 20;   // usage word, channel number as text
constexpr std::size_t kFixedSize = 12;   // state, service type, colour name

// The row texts of one channel slot, as show_channel() takes them.
struct RowTexts {
    char driver_id[kTextSize];
    char state[kFixedSize];
    char colour[kFixedSize];
    char number[kTextSize];
    char type[kFixedSize];
};

// Slots 0 and 1 of one snapshot.  `shown` is false for a slot whose channel
// number is -1 (or has no number at all): its row is left as it is.
struct SnapshotRows {
    bool shown[2];
    RowTexts row[2];
};

// Decodes slots 0 and 1 from the driver-id, channel-number, usage and
// remote-number lines (snapshot lines 1, 2, 4 and 6), each a NUL-terminated
// text.
void decode_snapshot(const char *ids, const char *channels, const char *usages, const char *numbers, SnapshotRows *out);

// The state, colour, service type and (for an idle slot) remote number
// that a usage word gives.
void row_texts_for_usage(int usage, RowTexts *row);

// Assembles status snapshots from the device's bytes, in whatever pieces
// they come: a line or a snapshot that is not complete yet stays in the
// framer and is completed by later bytes.  The six lines of the snapshot
// being assembled go into lines[0..5], six buffers of kLineBufferSize
// bytes each, as NUL-terminated texts with their newline (as fgets()
// would leave them); a line longer than kLineMax bytes keeps its first
// kLineMax bytes and the rest is dropped up to its newline.
//
// A snapshot counts only when its six lines come whole, with the kernel's
// six labels in order ("idmap:\t" "chmap:\t" "drmap:\t" "usage:\t"
// "flags:\t" "phone:\t").  A line whose label is not the one its place
// expects ends that snapshot unseen, and "idmap:\t" always starts a new
// one, even inside a line (where the writer has lost a newline).  So a
// broken snapshot is never taken, whatever bytes come before a whole
// snapshot it is taken, and what counts depends only on the bytes, never
// on how they were cut.
struct SnapshotFramer {
    int line = 0;            // the line being assembled, 0 to 5
    std::size_t length = 0;  // its bytes kept so far
    bool cut = false;        // over-long: the rest of the line is dropped
    bool foreign = false;    // its label is wrong: the snapshot is lost
    std::size_t marker = 0;  // bytes of "idmap:\t" matched up to here
};

constexpr std::size_t kLineBufferSize = 4096;
constexpr std::size_t kLineMax = kLineBufferSize - 2;  // characters of a line kept

struct FrameResult {
    std::size_t used;  // bytes taken
    bool whole;        // a snapshot was completed with the last byte taken
};

// Takes bytes up to and including the one that completes a snapshot, or
// all of them.  When `whole` is set, lines[0..5] hold that snapshot until
// the next call.
FrameResult frame_bytes(SnapshotFramer &f, char *const lines[kSnapshotLines], const char *bytes, std::size_t size);

// Frames all of `bytes` and merges the rows of each snapshot that they
// complete into `newest` (merge_rows).  Returns how many they completed.
int take_snapshots(SnapshotFramer &f, char *const lines[kSnapshotLines], const char *bytes, std::size_t size,
                   SnapshotRows &newest);

// Slots of a later snapshot take the place of the same slots of an earlier
// one; a slot that the later one does not show keeps what it had.  Showing
// the result is the same as showing each snapshot in turn.
void merge_rows(SnapshotRows &into, const SnapshotRows &later);

#endif
