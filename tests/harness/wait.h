// Polling for a condition that another process or the server brings about.
#ifndef KORVALENE_TEST_WAIT_H
#define KORVALENE_TEST_WAIT_H

#include <chrono>
#include <functional>

namespace harness {

// Polls `cond` until it holds or `timeout` has passed.
bool wait_until(const std::function<bool()> &cond, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                std::chrono::milliseconds step = std::chrono::milliseconds(20));

}  // namespace harness

#endif
