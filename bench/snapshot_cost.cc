// snapshot-cost: the cost of one status snapshot in the client, through the
// tool's own reader into the tool's own window, against a direct update of
// the same labels (cached widget handles, XmStringCreateLocalized and
// XtVaSetValues with a pixel).  Both run in one process on one window,
// alternately in rounds, fed the same kernel-format snapshots through a
// pipe; each round's figure is the process CPU time per snapshot, redraws
// included.
//
//   snapshot-cost [-display :N] [SNAPSHOTS-PER-ROUND] [ROUNDS]
#include "fallback_resources.h"
#include "monitor.h"
#include "snapshot.h"

#include <Xm/Xm.h>
#include <Xmt/Converters.h>
#include <Xmt/Create.h>
#include <Xmt/Layout.h>
#include <Xmt/Procedures.h>
#include <Xmt/WidgetType.h>
#include <Xmt/Xmt.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

XtAppContext app;

// The snapshots of one round: calls come and go on both slots.
std::vector<std::string> make_snapshots(int n) {
    static const int usages[] = {0, 4, 132, 3, 131, 2, 5, 64, 1, 129};
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        auto line = [](const char *label, const std::string &a, const std::string &b, const char *rest, int k) {
            std::string l = std::string(label) + a + " " + b + " ";
            for (int j = 0; j < k; ++j) l += std::string(rest) + " ";
            return l + "\n";
        };
        int u0 = usages[i % 10], u1 = usages[(i + 3) % 10];
        out.push_back(line("idmap:\t", "HiSax", "HiSax", "-", 62) + line("chmap:\t", "0", "1", "-1", 62) +
                      line("drmap:\t", "0", "0", "-1", 62) +
                      line("usage:\t", std::to_string(u0), std::to_string(u1), "0", 62) +
                      line("flags:\t", "1", "?", "?", 30) +
                      line("phone:\t", "030" + std::to_string(1000 + i), "0191011", "???", 62));
    }
    return out;
}

double cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void drain_events() {
    XSync(XtDisplay(toplevel), False);
    while (XtAppPending(app) & (XtIMXEvent | XtIMAlternateInput)) XtAppProcessEvent(app, XtIMXEvent | XtIMAlternateInput);
}

int feed;  // write end of the pipe that stands in for the device

void send(const std::string &s) {
    if (write(feed, s.data(), s.size()) != static_cast<ssize_t>(s.size())) std::exit(1);
}

// The tool's path: the input callback reads the snapshot and sets the
// labels through Xmt.
void tool_snapshot(const std::string &s) {
    send(s);
    XtAppProcessEvent(app, XtIMAlternateInput);
    drain_events();
}

// The baseline: the same reader and decoder, then direct updates.
Widget labels[2][4];  // channel, line_stat, call_number, call_type
Pixel colour_pixel(const char *name) {
    XColor screen, exact;
    Display *d = XtDisplay(toplevel);
    XAllocNamedColor(d, DefaultColormap(d, DefaultScreen(d)), name, &screen, &exact);
    return screen.pixel;
}

void set_text(Widget w, const char *text) {
    XmString s = XmStringCreateLocalized(const_cast<char *>(text));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

void baseline_snapshot(const std::string &s) {
    static const Pixel yellow = colour_pixel("yellow"), red = colour_pixel("red"), green = colour_pixel("green");
    send(s);
    char *const bufs[kSnapshotLines] = {line_buf1, line_buf2, line_buf3, line_buf4, line_buf5, line_buf6};
    if (read_snapshot(status_file, bufs, kLineBufferSize) != kSnapshotLines) std::exit(1);
    SnapshotRows rows;
    decode_snapshot(line_buf1, line_buf2, line_buf4, line_buf6, &rows);
    for (int slot = 0; slot < 2; ++slot) {
        if (!rows.shown[slot]) continue;
        const RowTexts &r = rows.row[slot];
        Pixel p = r.colour[0] == 'y' ? yellow : r.colour[0] == 'r' ? red : green;
        XmString state = XmStringCreateLocalized(const_cast<char *>(r.state));
        XtVaSetValues(labels[slot][1], XmNlabelString, state, XmNbackground, p, nullptr);
        XmStringFree(state);
        set_text(labels[slot][0], r.driver_id);
        set_text(labels[slot][2], r.number);
        set_text(labels[slot][3], r.type);
    }
    drain_events();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    toplevel = XtAppInitialize(&app, "korvalene", nullptr, 0, &argc, argv, fallback_resources, nullptr, 0);
    int per_round = argc > 1 ? std::atoi(argv[1]) : 500;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    if (per_round <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: snapshot-cost [X options] [SNAPSHOTS-PER-ROUND] [ROUNDS]\n");
        return 2;
    }

    // The tool's start-up, as main() makes it.
    XmtRegisterLayoutParser();
    XmtRegisterWidgetConverter();
    XmtRegisterCallbackConverter();
    XmtRegisterXmStringConverter();
    XmtRegisterPixmapConverter();
    XmtRegisterBitmapConverter();
    XmtRegisterMotifWidgets();
    XmtRegisterXmtWidgets();
    XmtRegisterXtProcedures();
    XmtRegisterXmtProcedures();
    XmtCreateChildren(toplevel);
    XtRealizeWidget(toplevel);

    static char storage[kSnapshotLines][kLineBufferSize];
    line_buf1 = storage[0];
    line_buf2 = storage[1];
    line_buf3 = storage[2];
    line_buf4 = storage[3];
    line_buf5 = storage[4];
    line_buf6 = storage[5];
    int fds[2];
    if (pipe(fds) != 0) return 1;
    feed = fds[1];
    status_file = fdopen(fds[0], "r");
    status_input = XtAppAddInput(app, fds[0], reinterpret_cast<XtPointer>(XtInputReadMask), on_status_readable, nullptr);

    const char *names[4] = {"*channel%d", "*line_stat%d", "*call_number%d", "*call_type%d"};
    for (int slot = 0; slot < 2; ++slot) {
        for (int k = 0; k < 4; ++k) {
            char path[40];
            std::snprintf(path, sizeof path, names[k], slot);
            labels[slot][k] = XmtNameToWidget(toplevel, path);
            if (!labels[slot][k]) {
                std::fprintf(stderr, "snapshot-cost: no label %s\n", path);
                return 1;
            }
        }
    }
    // Let the window come up and settle.
    for (int i = 0; i < 50; ++i) {
        drain_events();
        usleep(10000);
    }

    std::vector<std::string> snaps = make_snapshots(per_round);
    for (const auto &s : snaps) tool_snapshot(s);  // warm-up: caches, fonts, colours
    for (const auto &s : snaps) baseline_snapshot(s);

    std::vector<double> tool_us, base_us;
    for (int r = 0; r < rounds; ++r) {
        double t0 = cpu_seconds();
        for (const auto &s : snaps) tool_snapshot(s);
        double t1 = cpu_seconds();
        XtRemoveInput(status_input);  // the baseline reads the stream itself
        for (const auto &s : snaps) baseline_snapshot(s);
        double t2 = cpu_seconds();
        status_input =
            XtAppAddInput(app, fds[0], reinterpret_cast<XtPointer>(XtInputReadMask), on_status_readable, nullptr);
        tool_us.push_back((t1 - t0) / per_round * 1e6);
        base_us.push_back((t2 - t1) / per_round * 1e6);
    }
    std::printf("snapshots per round: %d, rounds: %d (client CPU time per snapshot, redraws included)\n", per_round,
                rounds);
    std::printf("%-34s %10s %10s %10s\n", "", "median us", "min us", "max us");
    std::printf("%-34s %10.1f %10.1f %10.1f\n", "korvalene (reader, Xmt lookups)", median(tool_us),
                *std::min_element(tool_us.begin(), tool_us.end()), *std::max_element(tool_us.begin(), tool_us.end()));
    std::printf("%-34s %10.1f %10.1f %10.1f\n", "direct update (cached handles)", median(base_us),
                *std::min_element(base_us.begin(), base_us.end()), *std::max_element(base_us.begin(), base_us.end()));
    std::printf("ratio of medians: %.2f (goal: at most 1.5)\n", median(tool_us) / median(base_us));
    return 0;
}
