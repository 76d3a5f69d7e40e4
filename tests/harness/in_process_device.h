// The tool's status device inside the test process: a pipe whose read end
// is the tool's status_file, watched by the tool's own reader on an
// application context of the test's, with six line buffers of the tool's
// size (from malloc, as quit_monitor frees them).  Tests and benchmarks write device bytes into it and then let the
// event loop run.
//
//   harness::XtApp app;
//   harness::InProcessDevice dev(app.app());
//   ASSERT_TRUE(dev.write(harness::snapshot(s0, s1)));
//   app.process_pending();        // the reader takes what has arrived
#ifndef KORVALENE_TEST_IN_PROCESS_DEVICE_H
#define KORVALENE_TEST_IN_PROCESS_DEVICE_H

#include <X11/Intrinsic.h>

#include <string_view>

namespace harness {

class InProcessDevice {
public:
    // Sets status_file, status_input, status_framer and line_buf1..6 as
    // start-up would, through the tool's own watch_status_file().
    explicit InProcessDevice(XtAppContext app);
    // Removes the input source (if the reader has not), closes the stream
    // and clears the tool's globals.
    ~InProcessDevice();
    InProcessDevice(const InProcessDevice &) = delete;
    InProcessDevice &operator=(const InProcessDevice &) = delete;

    // One write of all of `bytes` (the pipe holds up to 1 MiB unread).
    bool write(std::string_view bytes);
    // The writer's end of the pipe: the reader then sees the end of file.
    void close_writer();
    // The read end, as the tool watches it.
    int read_fd() const { return read_fd_; }

private:
    int read_fd_ = -1;
    int write_fd_ = -1;
};

}  // namespace harness

#endif
