/*
 * Builds the tool's window as the tool does and gives the benchmarks their measuring helpers:
 * event draining, process CPU time, resident memory and generated snapshots. start_tool_window
 * must run first, because drain_events, colour_pixel and DirectLabels all read the toplevel it
 * sets. DirectLabels looks up the eight labels once and caches their handles and three pixels.
 * read_and_show_directly passes the pipe's bytes through the tool's framer into the shared line
 * buffers and hands only the newest rows to DirectLabels::show.
 */
#include "bench_window.h"

#include "fallback_resources.h"
#include "harness/snapshots.h"
#include "monitor.h"

#include <Xm/Xm.h>
#include <Xmt/Converters.h>
#include <Xmt/Create.h>
#include <Xmt/Layout.h>
#include <Xmt/Procedures.h>
#include <Xmt/WidgetType.h>
#include <Xmt/Xmt.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace bench {

XtAppContext start_tool_window(int &argc, char **argv) {
    XtAppContext app;
    toplevel = XtAppInitialize(&app, "korvalene", nullptr, 0, &argc, argv, fallback_resources, nullptr, 0);
    // The parsers and converters must be registered before XmtCreateChildren reads the xmtChildren
    // and layout resources.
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
    // Let the window come up and settle.
    for (int i = 0; i < 50; ++i) {
        drain_events(app);
        // Fifty passes of 10 ms give at least half a second of draining before any timing starts.
        usleep(10000);
    }
    return app;
}

void drain_events(XtAppContext app) {
    // XSync flushes requests first, so their events are queued before the pending check; timers
    // are left out of the mask, so the loop stops once only timers remain.
    XSync(XtDisplay(toplevel), False);
    while (XtAppPending(app) & (XtIMXEvent | XtIMAlternateInput))
        XtAppProcessEvent(app, XtIMXEvent | XtIMAlternateInput);
}

double cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // For example, 2 s and 500000000 ns give 2.5.
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

long resident_kib() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    // The second statm field counts resident pages; 300 pages of 4096 bytes give 300 * 4 = 1200
    // KiB, and an unreadable file gives 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<std::string> make_snapshots(int n, bool new_numbers) {
    static const int usages[] = {0, 4, 132, 3, 131, 2, 5, 64, 1, 129};
    std::vector<std::string> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        harness::Slot s0, s1;
        // With new numbers, slot 0 is always active, so that each is shown.
        s0.usage = new_numbers ? usages[i % 10] | 1 : usages[i % 10];
        // For i = 5, new numbers give "030000005"; otherwise "0301005", which repeats in every
        // call with the same i.
        s0.number = new_numbers ? "0" + std::to_string(30000000 + i) : "030" + std::to_string(1000 + i);
        s1.channel = 1;
        // Slot 1 uses the pattern three steps ahead, so for i = 0 it gets usages[3] = 3.
        s1.usage = usages[(i + 3) % 10];
        s1.number = "0191011";
        out.push_back(harness::snapshot(s0, s1));
    }
    return out;
}

namespace {

unsigned long colour_pixel(const char *name) {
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

}  // namespace

DirectLabels::DirectLabels()
    : yellow_(colour_pixel("yellow")), red_(colour_pixel("red")), green_(colour_pixel("green")) {
    const char *names[4] = {"*channel%d", "*line_stat%d", "*call_number%d", "*call_type%d"};
    for (int slot = 0; slot < 2; ++slot) {
        for (int k = 0; k < 4; ++k) {
            char path[40];
            // For slot 1 and k = 2 the pattern gives "*call_number1".
            std::snprintf(path, sizeof path, names[k], slot);
            labels_[slot][k] = XmtNameToWidget(toplevel, path);
            // A missing label ends the process, since show would otherwise pass a null handle to
            // Xt.
            if (!labels_[slot][k]) {
                std::fprintf(stderr, "benchmark: no label %s\n", path);
                std::exit(1);
            }
        }
    }
}

void DirectLabels::show(const SnapshotRows &rows) {
    for (int slot = 0; slot < 2; ++slot) {
        // Slots not marked shown keep their old texts and colour.
        if (!rows.shown[slot]) continue;
        const RowTexts &r = rows.row[slot];
        // Only the first letter of the colour counts: 'y' gives yellow, 'r' red, anything else
        // green.
        unsigned long p = r.colour[0] == 'y' ? yellow_ : r.colour[0] == 'r' ? red_ : green_;
        XmString state = XmStringCreateLocalized(const_cast<char *>(r.state));
        XtVaSetValues(labels_[slot][1], XmNlabelString, state, XmNbackground, p, nullptr);
        XmStringFree(state);
        set_text(labels_[slot][0], r.driver_id);
        set_text(labels_[slot][2], r.number);
        set_text(labels_[slot][3], r.type);
    }
}

void read_and_show_directly(int fd, DirectLabels &labels) {
    char *const lines[kSnapshotLines] = {line_buf1, line_buf2, line_buf3, line_buf4, line_buf5, line_buf6};
    SnapshotRows newest{};
    char chunk[4096];
    ssize_t n;
    // Reads until read returns zero or an error; newest keeps only the last whole snapshot, so the
    // labels are set once.
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        take_snapshots(status_framer, lines, chunk, static_cast<std::size_t>(n), newest);
    labels.show(newest);
}

}  // namespace bench
