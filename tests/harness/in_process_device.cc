/*
 * Puts a pipe in place of the status device inside the test process. The constructor allocates and
 * empties the six line buffers, resets status_framer, wraps the read end as status_file and passes
 * the app to watch_status_file. write() feeds the write end, and the destructor removes the input,
 * closes both ends and frees the buffers.
 */
#include "harness/in_process_device.h"

#include "monitor.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace harness {
namespace {

std::array<char **, kSnapshotLines> line_buffers() {
    return {&line_buf1, &line_buf2, &line_buf3, &line_buf4, &line_buf5, &line_buf6};
}

}  // namespace

InProcessDevice::InProcessDevice(XtAppContext app) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    read_fd_ = fds[0];
    write_fd_ = fds[1];
    // A 1 MiB pipe (1 << 20) lets large writes complete before the reader drains it.
    fcntl(write_fd_, F_SETPIPE_SZ, 1 << 20);
    for (char **b : line_buffers()) {
        *b = static_cast<char *>(std::malloc(kLineBufferSize));
        (*b)[0] = '\0';
    }
    status_framer = SnapshotFramer{};
    status_file = fdopen(read_fd_, "r");
    watch_status_file(app);
}

InProcessDevice::~InProcessDevice() {
    if (status_input) XtRemoveInput(status_input);
    status_input = 0;
    if (status_file) std::fclose(status_file);
    status_file = nullptr;
    close_writer();
    for (char **b : line_buffers()) {
        std::free(*b);
        *b = nullptr;
    }
}

bool InProcessDevice::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(write_fd_, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void InProcessDevice::close_writer() {
    if (write_fd_ >= 0) ::close(write_fd_);
    write_fd_ = -1;
}

}  // namespace harness
