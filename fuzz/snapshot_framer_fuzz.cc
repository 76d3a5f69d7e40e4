// Device bytes through the snapshot framer and decoder, in pieces of any
// size, as the input callback takes them.
//
// Two kinds of input, by the first byte:
//  - arbitrary bytes: the framer must give the same snapshots however the
//    stream is cut, and every line it completes must decode without a read
//    past its end (the decoder gets each line in a heap block of exactly
//    its length);
//  - a stream of whole snapshots made from the input: the framer must give
//    exactly those snapshots, whether each comes in one write or the
//    stream is cut anywhere, and still give them all after any garbage.
#include "snapshot.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<char[]> exact_copy(const char *line) {
    std::size_t n = std::strlen(line) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), line, n);
    return copy;
}

struct Lines {
    std::vector<std::vector<char>> storage =
        std::vector<std::vector<char>>(kSnapshotLines, std::vector<char>(kLineBufferSize));
    char *ptr[kSnapshotLines];
    Lines() {
        for (int i = 0; i < kSnapshotLines; ++i) ptr[i] = storage[i].data();
    }
};

std::string take(Lines &l) {
    auto ids = exact_copy(l.ptr[0]), channels = exact_copy(l.ptr[1]), usages = exact_copy(l.ptr[3]),
         numbers = exact_copy(l.ptr[5]);
    SnapshotRows rows;
    decode_snapshot(ids.get(), channels.get(), usages.get(), numbers.get(), &rows);
    std::string s;
    for (const char *line : l.ptr) s += line;
    return s;
}

// The snapshots that `pieces` of the stream give, one frame_bytes() call
// chain per piece.
std::vector<std::string> frame(const std::vector<std::string> &pieces) {
    Lines l;
    SnapshotFramer f;
    std::vector<std::string> out;
    for (const std::string &p : pieces) {
        for (std::size_t used = 0; used < p.size();) {
            FrameResult r = frame_bytes(f, l.ptr, p.data() + used, p.size() - used);
            if (r.used == 0 || r.used > p.size() - used) std::abort();
            used += r.used;
            if (r.whole) out.push_back(take(l));
        }
    }
    return out;
}

// `stream` cut into pieces of sizes from a small generator.
std::vector<std::string> cut(const std::string &stream, uint32_t seed) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < stream.size();) {
        seed = seed * 1103515245u + 12345u;
        std::size_t n = 1 + (seed >> 16) % (seed & 1 ? 9 : 3000);
        pieces.push_back(stream.substr(at, n));
        at += n;
    }
    return pieces;
}

constexpr const char *kLabels[kSnapshotLines] = {"idmap:\t", "chmap:\t", "drmap:\t",
                                                 "usage:\t", "flags:\t", "phone:\t"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool whole_snapshots = in.ConsumeBool();
    const uint32_t seed = in.ConsumeIntegral<uint32_t>();
    const std::string garbage = whole_snapshots ? in.ConsumeRandomLengthString(8192) : std::string();
    if (!whole_snapshots) {
        std::string stream = in.ConsumeRemainingBytesAsString();
        if (frame({stream}) != frame(cut(stream, seed))) std::abort();
        return 0;
    }
    // Lines of the kernel's form: a label, then text without a newline or
    // a TAB (so that no "idmap:\t" stands inside a line) or a NUL (where the
    // text of a line ends), then a newline.
    std::vector<std::string> snapshots;
    while (in.remaining_bytes() > 0 && snapshots.size() < 64) {
        std::string s;
        for (const char *label : kLabels) {
            std::string text = in.ConsumeRandomLengthString(kLineMax);
            for (char &c : text)
                if (c == '\n' || c == '\t' || c == '\0') c = ' ';
            std::string line = label + text;
            if (line.size() > kLineMax - 1) line.resize(kLineMax - 1);
            s += line + "\n";
        }
        snapshots.push_back(s);
    }
    std::string stream;
    for (const std::string &s : snapshots) stream += s;
    if (frame(snapshots) != snapshots) std::abort();
    if (frame(cut(stream, seed)) != snapshots) std::abort();
    // Whatever came before, the whole snapshots that follow are taken.
    std::vector<std::string> after = frame(cut(garbage + stream, seed));
    if (after.size() < snapshots.size() ||
        !std::equal(snapshots.begin(), snapshots.end(), after.end() - snapshots.size()))
        std::abort();
    return 0;
}
