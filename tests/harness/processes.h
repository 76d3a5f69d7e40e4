// Child processes of a test, and the paths of what the build made.
#ifndef KORVALENE_TEST_PROCESSES_H
#define KORVALENE_TEST_PROCESSES_H

#include "harness/temp_dir.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace harness {

// A child process.  Its standard output and error go to files that
// output()/errors() read.  Its environment is the test's, plus DISPLAY set
// to the harness's display, plus ISDNINFO_WRITER naming this build's writer
// (for scripts/with-isdninfo) unless the test's environment names one, plus
// `env` (name, value) on top (an empty value removes the variable).
struct Command {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env{};
    std::string stdin_path{};  // empty: /dev/null
    bool with_display = true;
};

class Child {
public:
    explicit Child(const Command &cmd);
    ~Child();  // kills the process if it still runs
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    int pid() const { return pid_; }
    bool running();
    // Waits for the exit; false on time-out (the process then still runs).
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void kill(int sig = 9);
    // Valid after wait() returned true.
    bool exited() const { return exited_; }
    int exit_status() const { return status_; }  // -1 unless exited normally
    int term_signal() const { return signal_; }  // 0 unless killed by a signal
    std::string output() const;
    std::string errors() const;

private:
    int pid_ = -1;
    bool done_ = false;
    bool exited_ = false;
    int status_ = -1;
    int signal_ = 0;
    TempDir dir_;
};

// Runs a command to its end (killing it after `timeout`).
struct RunResult {
    bool finished = false;
    int exit_status = -1;
    int term_signal = 0;
    std::string out, err;
};
RunResult run(const Command &cmd, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Paths of what the build made.
std::string korvalene_binary();
std::string tool_path(const std::string &name);   // build/tools/<name>
std::string source_path(const std::string &rel);  // <source>/<rel>

// Below: what the harness starts its own processes (Xvfb, mwm) with.

using EnvList = std::vector<std::pair<std::string, std::string>>;

// The test's environment with `changes` applied in order: each (name,
// value) replaces the variable, an empty value removes it.
std::vector<std::string> environment_with(const EnvList &changes);

// posix_spawnp of `argv` with environment `env` ("NAME=value" entries) and
// descriptors `in`, `out`, `err` as standard streams (-1: inherited), in a
// process group of its own with default signal handling.  -1 on failure.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, int in, int out, int err);

}  // namespace harness

#endif
