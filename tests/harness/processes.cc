// Child processes: see processes.h.
#include <gtest/gtest.h>

#include "harness/processes.h"
#include "harness/server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// The process's own environment, which environment_with copies as its starting point.
extern char **environ;

namespace harness {

// Builds null-terminated argv and envp arrays that point into the caller's strings, so both
// vectors must outlive the call. The descriptors are dup'ed onto 0, 1 and 2 in the child only; the
// caller still owns its copies and closes them itself.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, int in, int out, int err) {
    std::vector<char *> av;
    for (const auto &a : argv) av.push_back(const_cast<char *>(a.c_str()));
    av.push_back(nullptr);
    std::vector<char *> ev;
    for (const auto &e : env) ev.push_back(const_cast<char *>(e.c_str()));
    ev.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (in >= 0) posix_spawn_file_actions_adddup2(&fa, in, 0);
    if (out >= 0) posix_spawn_file_actions_adddup2(&fa, out, 1);
    if (err >= 0) posix_spawn_file_actions_adddup2(&fa, err, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A process group of its own, so that a signal to the test does not
    // reach it and it can be killed with its children.
    posix_spawnattr_setpgroup(&attr, 0);
    // An empty signal mask, so the child starts with nothing blocked whatever the test thread
    // blocks.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // SIGPIPE goes back to its default action in the child. StatusDevice sets it to SIG_IGN in the
    // test process, and an ignored signal would otherwise stay ignored across the spawn.
    sigset_t dfl;
    sigemptyset(&dfl);
    sigaddset(&dfl, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &dfl);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawnp searches PATH for av[0], so "Xvfb" and "mwm" need no full path. A failure comes
    // back as rc, not in errno.
    int rc = posix_spawnp(&pid, av[0], &fa, &attr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return -1;
    return pid;
}

// Changes apply in order, each on the result of the last. Example: with changes {("HOME","/t"),
// ("PATH","")}, every HOME entry is dropped and "HOME=/t" appended, then every PATH entry is
// dropped and nothing is appended. A name listed twice ends with its last value.
std::vector<std::string> environment_with(const EnvList &changes) {
    // The part before the first '='. An entry without '=' is its own name, because find gives npos
    // and substr then takes the whole string.
    auto name_of = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) env.push_back(*e);
    for (const auto &[name, value] : changes) {
        std::vector<std::string> kept;
        for (auto &entry : env)
            if (name_of(entry) != name) kept.push_back(std::move(entry));
        env = std::move(kept);
        if (!value.empty()) env.push_back(name + "=" + value);
    }
    return env;
}

// DISPLAY and ISDNINFO_WRITER go first and cmd.env after them. Since environment_with applies
// pairs in order, the command's own pairs override both.
Child::Child(const Command &cmd) {
    EnvList env;
    if (cmd.with_display) env.emplace_back("DISPLAY", running_display());
    // scripts/with-isdninfo would take the writer of build/; children start
    // the one of the build tree that these tests belong to.
    if (!std::getenv("ISDNINFO_WRITER")) env.emplace_back("ISDNINFO_WRITER", tool_path("isdninfo-writer"));
    env.insert(env.end(), cmd.env.begin(), cmd.env.end());
    // Close-on-exec keeps these three files out of the child except through the dup2 actions,
    // which give the child 0, 1 and 2 without that flag.
    int in = ::open(cmd.stdin_path.empty() ? "/dev/null" : cmd.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open(dir_.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int err = ::open(dir_.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = spawn(cmd.argv, environment_with(env), in, out, err);
    ::close(in);
    ::close(out);
    ::close(err);
    if (pid_ < 0) ADD_FAILURE() << "cannot start " << (cmd.argv.empty() ? "" : cmd.argv[0]);
}

// Kills the whole process group (negative pid) and then the pid itself, then reaps it so that no
// zombie is left.
Child::~Child() {
    if (pid_ > 0 && !done_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int st;
        ::waitpid(pid_, &st, 0);
    }
}

bool Child::running() {
    if (pid_ <= 0 || done_) return false;
    // A zero timeout makes one non-blocking waitpid. If that reaps the child, its status is
    // recorded as in any wait.
    return !wait(std::chrono::milliseconds(0));
}

// Polls waitpid with WNOHANG every 5 ms until the deadline; a zero timeout still gets one check.
// Once reaped, done_ stops later calls from waiting on a pid that the system may hand out again.
bool Child::wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return true;
    if (done_) return true;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st;
        pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            done_ = true;
            if (WIFEXITED(st)) {
                exited_ = true;
                status_ = WEXITSTATUS(st);
            } else if (WIFSIGNALED(st)) {
                signal_ = WTERMSIG(st);
            }
            // Children left in its process group (a runner's helpers) go too.
            ::kill(-pid_, SIGKILL);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        usleep(5000);
    }
}

void Child::kill(int sig) {
    if (pid_ > 0 && !done_) ::kill(pid_, sig);
}

std::string Child::output() const {
    return read_file(dir_.file("stdout"));
}
std::string Child::errors() const {
    return read_file(dir_.file("stderr"));
}

// On a time-out the child is killed and given up to 5 s to be reaped. If that reaping works,
// exit_status stays -1 and term_signal is 9.
RunResult run(const Command &cmd, std::chrono::milliseconds timeout) {
    Child c(cmd);
    RunResult r;
    r.finished = c.wait(timeout);
    if (!r.finished) {
        c.kill(SIGKILL);
        c.wait(std::chrono::seconds(5));
    }
    r.exit_status = c.exit_status();
    r.term_signal = c.term_signal();
    r.out = c.output();
    r.err = c.errors();
    return r;
}

// These paths are fixed when the harness is compiled, from the KORVALENE_* macros.
std::string korvalene_binary() {
    return KORVALENE_BINARY;
}
std::string tool_path(const std::string &name) {
    return std::string(KORVALENE_TOOLS_DIR) + "/" + name;
}
std::string source_path(const std::string &rel) {
    return std::string(KORVALENE_SOURCE_DIR) + "/" + rel;
}

}  // namespace harness
