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
#include <cstdio>

constexpr int kSnapshotLines = 6;
constexpr std::size_t kLabelLength = 7;   // bytes of each line's label
constexpr std::size_t kTextSize = 32;     // driver id, remote number: 31 characters
constexpr std::size_t kTokenSize = 20;    // usage word, channel number as text
constexpr std::size_t kFixedSize = 12;    // state, service type, colour name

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
void decode_snapshot(const char *ids, const char *channels, const char *usages,
                     const char *numbers, SnapshotRows *out);

// The state, colour, service type and (for an idle slot) remote number
// that a usage word gives.
void row_texts_for_usage(int usage, RowTexts *row);

// Reads one snapshot of six lines from `in` into bufs[0..5], each a buffer
// of `buffer_size` bytes, with reads of at most buffer_size - 2 characters.
// A line longer than that is taken as one line: what does not fit is
// dropped up to and including its newline, so the lines after it keep
// their places.  Returns the number of lines read: fewer than six when the
// stream ended or failed first (a last line cut short by the end of the
// stream counts as read).
int read_snapshot(FILE *in, char *const bufs[kSnapshotLines], int buffer_size);

// True when the stream's buffer already holds at least one more whole
// snapshot (six newlines), which would be read without waiting.
bool stream_holds_snapshot(FILE *in);

// Drops what the stream's buffer holds of a snapshot that did not come
// whole, when the descriptor has nothing more to read.  The device hands
// over whole snapshots, so such remains can only be the rest of a broken
// one (a line without its newline, a seventh line); left in the stream they
// would shift the lines of every later snapshot.
void drop_broken_remains(FILE *in);

#endif
