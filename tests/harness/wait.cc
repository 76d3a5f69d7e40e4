// Polling: see wait.h.
#include "harness/wait.h"

#include <thread>

namespace harness {

// cond is checked before the deadline, so a zero timeout still checks once. The last sleep can
// pass the deadline by up to one step.
bool wait_until(const std::function<bool()> &cond, std::chrono::milliseconds timeout, std::chrono::milliseconds step) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

}  // namespace harness
