// long-run: a long run of snapshots, each with a remote number never shown
// before, through the tool's reader into the tool's window, and the same
// run through a direct update of the labels.  Each runs in a process of
// its own; for each, the resident memory that the run adds and the CPU
// time per snapshot over the run's last fifth against its first fifth.
//
//   long-run [-display :N] [SNAPSHOTS]        (default 20000)
#include "bench_window.h"
#include "harness/in_process_device.h"
#include "monitor.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Figures {
    long rss_growth_kib;
    double first_us, last_us;  // CPU time per snapshot, first and last fifth
};

Figures run(int &argc, char **argv, int snapshots, bool through_tool) {
    XtAppContext app = bench::start_tool_window(argc, argv);
    harness::InProcessDevice device(app);
    bench::DirectLabels direct;
    if (!through_tool) {
        XtRemoveInput(status_input);
        status_input = 0;
    }
    auto one = [&](const std::string &s) {
        if (!device.write(s)) std::exit(1);
        if (through_tool)
            XtAppProcessEvent(app, XtIMAlternateInput);
        else
            bench::read_and_show_directly(device.read_fd(), direct);
        bench::drain_events(app);
    };
    // Warm-up: fonts, colours, the fixed texts.
    for (const auto &s : bench::make_snapshots(200, false)) one(s);
    std::vector<std::string> snaps = bench::make_snapshots(snapshots, true);
    const int fifth = snapshots / 5;
    long rss0 = bench::resident_kib();
    double t0 = bench::cpu_seconds(), first = 0, last_start = 0;
    for (int i = 0; i < snapshots; ++i) {
        if (i == fifth) first = bench::cpu_seconds() - t0;
        if (i == snapshots - fifth) last_start = bench::cpu_seconds();
        one(snaps[i]);
    }
    double last = bench::cpu_seconds() - last_start;
    return Figures{bench::resident_kib() - rss0, first / fifth * 1e6, last / fifth * 1e6};
}

}  // namespace

int main(int argc, char **argv) {
    int snapshots = 20000;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-' && std::atoi(argv[i]) > 0) snapshots = std::atoi(argv[i]);
    }
    if (snapshots < 5) {
        std::fprintf(stderr, "usage: long-run [X options] [SNAPSHOTS]\n");
        return 2;
    }
    Figures f[2];
    for (int k = 0; k < 2; ++k) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fds[0]);
            Figures r = run(argc, argv, snapshots, k == 0);
            if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        ssize_t got = read(fds[0], &f[k], sizeof f[k]);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != static_cast<ssize_t>(sizeof f[k]) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "long-run: the %s run failed\n", k == 0 ? "tool's" : "direct");
            return 1;
        }
    }
    std::printf("snapshots: %d, each with a new remote number\n", snapshots);
    std::printf("%-34s %14s %14s %14s %8s\n", "", "RSS growth KiB", "first 1/5 us", "last 1/5 us", "ratio");
    const char *names[2] = {"korvalene (reader, Xmt lookups)", "direct update (cached handles)"};
    for (int k = 0; k < 2; ++k)
        std::printf("%-34s %14ld %14.1f %14.1f %8.2f\n", names[k], f[k].rss_growth_kib, f[k].first_us, f[k].last_us,
                    f[k].last_us / f[k].first_us);
    std::printf("goals: RSS growth at most the direct update's + 256 KiB; time ratio at most 1.5\n");
    return 0;
}
