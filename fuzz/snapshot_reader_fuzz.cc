// Feeds arbitrary device bytes through the snapshot reader and decoder,
// exactly as the input callback uses them.
#include "snapshot.h"

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static std::vector<std::vector<char>> storage(kSnapshotLines, std::vector<char>(4096));
    char *bufs[kSnapshotLines];
    for (int i = 0; i < kSnapshotLines; ++i) bufs[i] = storage[i].data();
    std::vector<uint8_t> copy(data, data + size);
    FILE *in = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "r");
    if (!in) return 0;
    for (;;) {
        if (read_snapshot(in, bufs, 4096) == kSnapshotLines) {
            SnapshotRows rows;
            decode_snapshot(bufs[0], bufs[1], bufs[3], bufs[5], &rows);
        }
        if (std::feof(in) || std::ferror(in)) break;
    }
    std::fclose(in);
    return 0;
}
