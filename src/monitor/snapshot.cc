// Decoding and framing of status snapshots.
#include "snapshot.h"

#include <climits>
#include <cstring>

namespace {

// White space as the C locale's isspace() has it; a NUL ends a line's text.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A cursor into one line's text.  `pos` never passes `len`.
struct Cursor {
    const char *text;
    std::size_t len;
    std::size_t pos;
};

Cursor cursor_after_label(const char *line) {
    std::size_t len = std::strlen(line);
    return Cursor{line, len, len < kLabelLength ? len : kLabelLength};
}

std::size_t skip_space(const Cursor &c) {
    std::size_t i = c.pos;
    while (i < c.len && is_space(c.text[i])) ++i;
    return i;
}

// Text scan: takes the run of non-white-space characters after the white
// space at the cursor.  When there is one, it is copied into dst, cut to
// size - 1 characters, and the whole run's length is returned; when there
// is none, dst keeps what it held and 0 is returned.
std::size_t scan_text(const Cursor &c, char *dst, std::size_t size) {
    std::size_t start = skip_space(c);
    std::size_t end = start;
    while (end < c.len && !is_space(c.text[end])) ++end;
    std::size_t n = end - start;
    if (n == 0) return 0;
    std::size_t keep = n < size - 1 ? n : size - 1;
    std::memcpy(dst, c.text + start, keep);
    dst[keep] = '\0';
    return n;
}

// Decimal scan: an optional sign and decimal digits after the white space
// at the cursor.  Without digits the value keeps what it held.  Values out
// of range are clamped to int's range.
void scan_int(const Cursor &c, int *value) {
    std::size_t i = skip_space(c);
    bool negative = false;
    if (i < c.len && (c.text[i] == '+' || c.text[i] == '-')) negative = c.text[i++] == '-';
    if (i >= c.len || c.text[i] < '0' || c.text[i] > '9') return;
    long long v = 0;
    for (; i < c.len && c.text[i] >= '0' && c.text[i] <= '9'; ++i) {
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (c.text[i] - '0');
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    *value = static_cast<int>(v);
}

// Moves the cursor on by the length of the token just taken plus one,
// counted from where it stood.  When the scan found nothing, only white
// space is left and the cursor goes to the end of the line.
void advance(Cursor &c, std::size_t token_length) {
    std::size_t step = token_length == 0 ? c.len : token_length + 1;
    c.pos = step >= c.len - c.pos ? c.len : c.pos + step;
}

void copy_fixed(char (&dst)[kFixedSize], const char *src) {
    std::strncpy(dst, src, kFixedSize - 1);
    dst[kFixedSize - 1] = '\0';
}

}  // namespace

void row_texts_for_usage(int usage, RowTexts *row) {
    static const char *const service_types[8] = {"", "Raw", "Modem", "Net", "Voice", "Fax", "", ""};
    int service = usage & 7;
    if (service == 0) {
        copy_fixed(row->state, (usage & 0x40) ? "Excl." : "Offline");
        copy_fixed(row->colour, "green");
        std::strcpy(row->number, "-------------");
        copy_fixed(row->type, "-----");
    } else {
        copy_fixed(row->state, "Online");
        copy_fixed(row->colour, (usage & 0x80) ? "red" : "yellow");
        copy_fixed(row->type, service_types[service]);
    }
}

void decode_snapshot(const char *ids, const char *channels, const char *usages, const char *numbers,
                     SnapshotRows *out) {
    Cursor c1 = cursor_after_label(ids);
    Cursor c2 = cursor_after_label(channels);
    Cursor c4 = cursor_after_label(usages);
    Cursor c6 = cursor_after_label(numbers);

    // Working values of the whole snapshot: a scan of slot 1 that finds
    // nothing leaves what slot 0 set.
    char driver_id[kTextSize] = "";
    char number[kTextSize] = "";
    char token[kTokenSize] = "";
    int usage = 0;
    int channel = -1;  // a line without a number marks no slot in use

    for (int slot = 0; slot < 2; ++slot) {
        advance(c1, scan_text(c1, driver_id, sizeof driver_id));

        scan_int(c4, &usage);
        advance(c4, scan_text(c4, token, sizeof token));

        advance(c6, scan_text(c6, number, sizeof number));

        scan_int(c2, &channel);
        advance(c2, scan_text(c2, token, sizeof token));

        RowTexts &row = out->row[slot];
        out->shown[slot] = channel != -1;
        std::memcpy(row.driver_id, driver_id, sizeof driver_id);
        std::memcpy(row.number, number, sizeof number);
        row_texts_for_usage(usage, &row);
    }
}

void merge_rows(SnapshotRows &into, const SnapshotRows &later) {
    for (int slot = 0; slot < 2; ++slot) {
        if (!later.shown[slot]) continue;
        into.shown[slot] = true;
        into.row[slot] = later.row[slot];
    }
}

namespace {

constexpr char kLabels[kSnapshotLines][kLabelLength + 1] = {"idmap:\t", "chmap:\t", "drmap:\t",
                                                            "usage:\t", "flags:\t", "phone:\t"};
const char *const kMarker = kLabels[0];  // starts every snapshot

void start_line(SnapshotFramer &f, int line) {
    f.line = line;
    f.length = 0;
    f.cut = false;
    f.foreign = false;
}

// A snapshot starts with this "idmap:\t", wherever it stood.
void restart(SnapshotFramer &f, char *const lines[kSnapshotLines]) {
    start_line(f, 0);
    std::memcpy(lines[0], kMarker, kLabelLength);
    f.length = kLabelLength;
}

// The newline of the current line has come.  True when that completes the
// snapshot.
bool end_line(SnapshotFramer &f, char *const lines[kSnapshotLines]) {
    if (f.foreign || f.length < kLabelLength) {  // not the line this place expects
        start_line(f, 0);
        return false;
    }
    char *line = lines[f.line];
    if (f.length < kLineMax) line[f.length++] = '\n';
    line[f.length] = '\0';
    if (f.line == kSnapshotLines - 1) {
        start_line(f, 0);
        return true;
    }
    start_line(f, f.line + 1);
    return false;
}

}  // namespace

FrameResult frame_bytes(SnapshotFramer &f, char *const lines[kSnapshotLines], const char *bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        f.marker = c == kMarker[f.marker] ? f.marker + 1 : c == kMarker[0] ? 1 : 0;
        if (f.marker == kLabelLength) {
            f.marker = 0;
            // Only the label of a first line in the making is expected here.
            if (f.line != 0 || f.length != kLabelLength - 1 || f.cut || f.foreign) {
                restart(f, lines);
                continue;
            }
        }
        if (c == '\n') {
            if (end_line(f, lines)) return FrameResult{i + 1, true};
            continue;
        }
        if (f.cut || f.foreign) continue;
        if (f.length == kLineMax) {
            f.cut = true;
            continue;
        }
        lines[f.line][f.length++] = c;
        if (f.length == kLabelLength && std::memcmp(lines[f.line], kLabels[f.line], kLabelLength) != 0)
            f.foreign = true;
    }
    return FrameResult{size, false};
}

int take_snapshots(SnapshotFramer &f, char *const lines[kSnapshotLines], const char *bytes, std::size_t size,
                   SnapshotRows &newest) {
    int whole = 0;
    for (std::size_t at = 0; at < size;) {
        FrameResult r = frame_bytes(f, lines, bytes + at, size - at);
        at += r.used;
        if (!r.whole) continue;
        SnapshotRows rows;
        decode_snapshot(lines[0], lines[1], lines[3], lines[5], &rows);
        merge_rows(newest, rows);
        ++whole;
    }
    return whole;
}
