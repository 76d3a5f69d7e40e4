// The stand-in status device: see status_device.h.
#include "status_device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace harness {

// node_ is built from dir_, so dir_ must stay declared before node_ in the class.
StatusDevice::StatusDevice() : node_(dir_.file("isdninfo")) {
    if (mkfifo(node_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << node_ << ": " << std::strerror(errno);
    // A reader that goes away must show as EPIPE, not end the test.
    signal(SIGPIPE, SIG_IGN);
}

StatusDevice::~StatusDevice() {
    close();
}

// Example: command({"x"}) gives {<source>/scripts/with-isdninfo, <dir>/isdninfo, "x"}.
std::vector<std::string> StatusDevice::command(const std::vector<std::string> &argv) const {
    std::vector<std::string> full = {source_path("scripts/with-isdninfo"), node_};
    full.insert(full.end(), argv.begin(), argv.end());
    return full;
}

bool StatusDevice::open(std::chrono::milliseconds timeout) {
    if (fd_ >= 0) return true;
    // A non-blocking open for writing fails with ENXIO until a reader is there.
    bool opened = wait_until(
        [&] {
            fd_ = ::open(node_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return fd_ >= 0;
        },
        timeout, std::chrono::milliseconds(5));
    if (!opened) return false;
    // Once open, O_NONBLOCK is cleared so that send's writes block rather than fail with EAGAIN
    // when the FIFO is full.
    int flags = fcntl(fd_, F_GETFL);
    fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

// Opens on demand with the same timeout, and loops over partial writes and EINTR. It then polls
// FIONREAD on the write end until no bytes remain unread in the FIFO.
bool StatusDevice::send(const std::string &bytes, std::chrono::milliseconds timeout) {
    if (fd_ < 0 && !open(timeout)) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return wait_until(
        [&] {
            int pending = 0;
            return ::ioctl(fd_, FIONREAD, &pending) == 0 && pending == 0;
        },
        timeout, std::chrono::milliseconds(2));
}

std::string StatusDevice::snapshot_for(const std::string &settings) {
    // The writer renders the whole history; the last snapshot is ours.
    std::string scenario = history_ + "snapshot " + settings + "\n";
    std::string in = dir_.write("scenario", scenario);
    std::string out = dir_.file("rendered");
    RunResult r = run({{tool_path("isdninfo-writer"), "-o", out, in}, {}, {}, false});
    if (r.exit_status != 0) {
        ADD_FAILURE() << "isdninfo-writer: " << r.err;
        return {};
    }
    std::string all = read_file(out);
    // Example: the history rendered to 900 bytes before and the whole output is now 1200 bytes, so
    // the last 300 bytes are the new snapshot.
    if (all.size() < history_bytes_) {
        ADD_FAILURE() << "isdninfo-writer rendered the history differently";
        return {};
    }
    return all.substr(history_bytes_);
}

// The history grows only after a render that succeeded, so failing settings leave the state as it
// was. It grows even if the send then fails.
bool StatusDevice::send_state(const std::string &settings, std::chrono::milliseconds timeout) {
    std::string bytes = snapshot_for(settings);
    if (bytes.empty()) return false;
    history_ += "snapshot " + settings + "\n";
    history_bytes_ += bytes.size();
    return send(bytes, timeout);
}

// A second call does nothing; the destructor calls it too.
void StatusDevice::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace harness
