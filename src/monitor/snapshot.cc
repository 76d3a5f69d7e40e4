// Decoding and reading of status snapshots.
#include "snapshot.h"

#include <poll.h>
#include <stdio_ext.h>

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

void decode_snapshot(const char *ids, const char *channels, const char *usages,
                     const char *numbers, SnapshotRows *out) {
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

int read_snapshot(FILE *in, char *const bufs[kSnapshotLines], int buffer_size) {
    for (int i = 0; i < kSnapshotLines; ++i) {
        char *buf = bufs[i];
        // Cleared first, so that the newline, if the read took one, is the
        // only one in the buffer whatever bytes the line holds.
        std::memset(buf, 0, buffer_size);
        if (!std::fgets(buf, buffer_size - 1, in)) {
            buf[0] = '\0';
            return i;
        }
        if (std::memchr(buf, '\n', buffer_size - 1)) continue;
        if (std::feof(in) || std::ferror(in)) return i + 1;  // a last line cut short
        // Longer than the buffer holds: the rest of the line is dropped.
        int ch;
        while ((ch = std::getc(in)) != EOF && ch != '\n') {
        }
        if (ch == EOF) return i + 1;
    }
    return kSnapshotLines;
}

namespace {

// The bytes that the stream has taken from its descriptor and not yet
// handed out.  Standard C has no call for it; glibc's FILE is public.
struct Buffered {
    const char *begin = nullptr;
    const char *end = nullptr;
};

Buffered buffered(FILE *in) {
#ifdef __GLIBC__
    if (in->_IO_read_ptr && in->_IO_read_end && in->_IO_read_ptr < in->_IO_read_end)
        return Buffered{in->_IO_read_ptr, in->_IO_read_end};
#else
    (void)in;
#endif
    return Buffered{};
}

}  // namespace

bool stream_holds_snapshot(FILE *in) {
    Buffered b = buffered(in);
    int newlines = 0;
    for (const char *p = b.begin; p < b.end; ++p) {
        if (*p == '\n' && ++newlines == kSnapshotLines) return true;
    }
    return false;
}

void drop_broken_remains(FILE *in) {
    Buffered b = buffered(in);
    if (b.begin == b.end) return;
    struct pollfd p = {fileno(in), POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) return;  // the rest is still coming
    __fpurge(in);
}
