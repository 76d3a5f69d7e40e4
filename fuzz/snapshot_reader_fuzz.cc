// Feeds arbitrary device bytes through the snapshot reader and decoder,
// exactly as the input callback uses them.  The decoder gets each line in a
// heap block of exactly its length, so that a read past a line's end is
// caught as well as one past a buffer's.
#include "snapshot.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<char[]> exact_copy(const char *line) {
    std::size_t n = std::strlen(line) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), line, n);
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static std::vector<std::vector<char>> storage(kSnapshotLines, std::vector<char>(4096));
    char *bufs[kSnapshotLines];
    for (int i = 0; i < kSnapshotLines; ++i) bufs[i] = storage[i].data();
    std::vector<uint8_t> copy(data, data + size);
    FILE *in = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "r");
    if (!in) return 0;
    for (;;) {
        if (read_snapshot(in, bufs, 4096) == kSnapshotLines) {
            auto ids = exact_copy(bufs[0]), channels = exact_copy(bufs[1]), usages = exact_copy(bufs[3]),
                 numbers = exact_copy(bufs[5]);
            SnapshotRows rows;
            decode_snapshot(ids.get(), channels.get(), usages.get(), numbers.get(), &rows);
        }
        if (std::feof(in) || std::ferror(in)) break;
    }
    std::fclose(in);
    return 0;
}
