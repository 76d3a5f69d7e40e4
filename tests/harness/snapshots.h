// Status snapshots in the kernel's format, for tests that feed the reader.
#ifndef KORVALENE_TEST_SNAPSHOTS_H
#define KORVALENE_TEST_SNAPSHOTS_H

#include <string>

namespace harness {

// Slots 0 and 1 of a snapshot; the other 62 slots are unused.
struct Slot {
    std::string id = "HiSax";
    int channel = 0;
    int usage = 0;
    std::string number = "???";
};

// The six lines of one snapshot: one TAB after each label, one blank after
// every token, 64 slots (32 drivers on the flags line).
std::string snapshot(const Slot &s0, const Slot &s1);

}  // namespace harness

#endif
