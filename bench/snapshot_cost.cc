// snapshot-cost: the cost of one status snapshot in the client, through the
// tool's own reader into the tool's own window, against a direct update of
// the same labels (cached widget handles, XmStringCreateLocalized and
// XtVaSetValues with a pixel) after the same framing and decoding.  Both
// run in one process on one window, alternately in rounds, fed the same
// kernel-format snapshots through a pipe; each round's figure is the
// process CPU time per snapshot, redraws included.
//
//   snapshot-cost [-display :N] [SNAPSHOTS-PER-ROUND] [ROUNDS]
#include "bench_window.h"
#include "harness/in_process_device.h"
#include "monitor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print_row(const char *what, const std::vector<double> &us) {
    std::printf("%-34s %10.1f %10.1f %10.1f\n", what, median(us), *std::min_element(us.begin(), us.end()),
                *std::max_element(us.begin(), us.end()));
}

}  // namespace

int main(int argc, char **argv) {
    XtAppContext app = bench::start_tool_window(argc, argv);
    int per_round = argc > 1 ? std::atoi(argv[1]) : 500;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    if (per_round <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: snapshot-cost [X options] [SNAPSHOTS-PER-ROUND] [ROUNDS]\n");
        return 2;
    }
    harness::InProcessDevice device(app);
    bench::DirectLabels direct;
    const XtInputId tool_input = status_input;

    // The tool's path: the input callback reads the snapshot and sets the
    // labels through Xmt.
    auto tool_snapshot = [&](const std::string &s) {
        if (!device.write(s)) std::exit(1);
        XtAppProcessEvent(app, XtIMAlternateInput);
        bench::drain_events(app);
    };
    auto direct_snapshot = [&](const std::string &s) {
        if (!device.write(s)) std::exit(1);
        bench::read_and_show_directly(device.read_fd(), direct);
        bench::drain_events(app);
    };

    std::vector<std::string> snaps = bench::make_snapshots(per_round, false);
    for (const auto &s : snaps) tool_snapshot(s);  // warm-up: caches, fonts, colours
    XtRemoveInput(tool_input);                     // the baseline reads the pipe itself
    for (const auto &s : snaps) direct_snapshot(s);

    std::vector<double> tool_us, base_us;
    for (int r = 0; r < rounds; ++r) {
        status_input = XtAppAddInput(app, device.read_fd(), reinterpret_cast<XtPointer>(XtInputReadMask),
                                     on_status_readable, nullptr);
        double t0 = bench::cpu_seconds();
        for (const auto &s : snaps) tool_snapshot(s);
        double t1 = bench::cpu_seconds();
        XtRemoveInput(status_input);
        for (const auto &s : snaps) direct_snapshot(s);
        double t2 = bench::cpu_seconds();
        tool_us.push_back((t1 - t0) / per_round * 1e6);
        base_us.push_back((t2 - t1) / per_round * 1e6);
    }
    status_input = 0;
    std::printf("snapshots per round: %d, rounds: %d (client CPU time per snapshot, redraws included)\n", per_round,
                rounds);
    std::printf("%-34s %10s %10s %10s\n", "", "median us", "min us", "max us");
    print_row("korvalene (reader, Xmt lookups)", tool_us);
    print_row("direct update (cached handles)", base_us);
    std::printf("ratio of medians: %.2f (goal: at most 1.10)\n", median(tool_us) / median(base_us));
    return 0;
}
