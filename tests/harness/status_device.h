// A stand-in status device for end-to-end tests: a FIFO that the program
// under test sees as /dev/isdninfo (through scripts/with-isdninfo), written
// by the test one snapshot at a time.
//
//   harness::StatusDevice dev;
//   harness::Child tool({dev.command({harness::korvalene_binary()})});
//   ASSERT_TRUE(dev.open());                       // the tool has opened it
//   ASSERT_TRUE(dev.send_state("id0=HiSax ch0=0 dr0=0 usage0=4 phone0=123"));
//   ... look at the window ...
//   dev.close();                                   // end of file
//
// send_state() takes scenario settings (docs/scenario-format.md), keeps
// them for later calls, and sends the whole snapshot in the device's
// format, as build/tools/isdninfo-writer makes it.
#ifndef KORVALENE_TEST_STATUS_DEVICE_H
#define KORVALENE_TEST_STATUS_DEVICE_H

#include "harness.h"

#include <chrono>
#include <string>
#include <vector>

namespace harness {

class StatusDevice {
public:
    StatusDevice();
    ~StatusDevice();
    StatusDevice(const StatusDevice &) = delete;
    StatusDevice &operator=(const StatusDevice &) = delete;

    // The FIFO's path on the host.
    const std::string &node() const { return node_; }
    // `argv` run by scripts/with-isdninfo with the FIFO at /dev/isdninfo.
    std::vector<std::string> command(const std::vector<std::string> &argv) const;

    // Waits until a reader has opened the FIFO and opens it for writing.
    bool open(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool is_open() const { return fd_ >= 0; }
    // Writes `bytes` in one write and waits until the reader has taken
    // them all; false on a time-out or a write error.
    bool send(const std::string &bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Applies scenario settings to the device state and sends the snapshot.
    bool send_state(const std::string &settings, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The snapshot bytes for the state after `settings`, without sending.
    std::string snapshot_for(const std::string &settings);
    // Closes the FIFO: the reader sees the end of the file.
    void close();

private:
    TempDir dir_;
    std::string node_;
    std::string history_;            // the settings lines sent so far
    std::size_t history_bytes_ = 0;  // the bytes of their snapshots
    int fd_ = -1;
};

}  // namespace harness

#endif
