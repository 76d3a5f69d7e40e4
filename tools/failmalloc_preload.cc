// failmalloc_preload.so: an LD_PRELOAD library for start-up tests of
// korvalene.
//
// KORVALENE_FAIL_MALLOC=N makes the N-th malloc(4096) fail that the main
// program itself calls (not a shared library such as Xt or Motif) once
// XtRealizeWidget() has returned: the window exists, and what follows in
// start-up are the tool's own line buffers.  KORVALENE_PRELOAD_LOG=PATH
// appends one line per event to PATH:
//
//   realized           XtRealizeWidget() returned
//   malloc 4096 #N ok  the N-th counted allocation, passed on
//   malloc 4096 #N failed
//   fopen /dev/isdninfo realized=0|1
//                      fopen() of the status device, and whether the widget
//                      given to XtRealizeWidget() was realized then
//
// Programs without Xt (a shell, unshare) pass through it untouched: nothing
// is counted before XtRealizeWidget().
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void *__libc_malloc(size_t size);

namespace {

using Widget = void *;

bool armed = false;  // XtRealizeWidget() has returned
long counted = 0;    // malloc(4096) calls of the main program since
Widget realized_widget = nullptr;

void log_line(const char *text) {
    const char *path = std::getenv("KORVALENE_PRELOAD_LOG");
    if (!path || !*path) return;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t n = ::write(fd, text, std::strlen(text));
    (void)n;
    ::close(fd);
}

long fail_at() {
    static long value = -1;
    if (value < 0) {
        const char *s = std::getenv("KORVALENE_FAIL_MALLOC");
        value = s ? std::atol(s) : 0;
    }
    return value;
}

// True when `addr` lies in the main program (its link map has an empty name).
bool in_main_program(void *addr) {
    Dl_info info;
    struct link_map *map = nullptr;
    if (!dladdr1(addr, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) || !map) return false;
    return map->l_name == nullptr || map->l_name[0] == '\0';
}

}  // namespace

extern "C" {

void *malloc(size_t size) {
    if (size == 4096 && armed && fail_at() > 0 && in_main_program(__builtin_return_address(0))) {
        long n = ++counted;
        char line[64];
        bool fail = n == fail_at();
        std::snprintf(line, sizeof line, "malloc 4096 #%ld %s\n", n, fail ? "failed" : "ok");
        log_line(line);
        if (fail) return nullptr;
    }
    return __libc_malloc(size);
}

void XtRealizeWidget(Widget w) {
    using Fn = void (*)(Widget);
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "XtRealizeWidget"));
    real(w);
    if (!realized_widget) realized_widget = w;
    if (!armed) log_line("realized\n");
    armed = true;
}

static FILE *logged_fopen(const char *name, const char *path, const char *mode) {
    using Fn = FILE *(*)(const char *, const char *);
    Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
    if (path && std::strcmp(path, "/dev/isdninfo") == 0) {
        int realized = 0;
        if (realized_widget) {
            using IsRealized = unsigned char (*)(Widget);
            auto is_realized = reinterpret_cast<IsRealized>(dlsym(RTLD_DEFAULT, "XtIsRealized"));
            realized = is_realized && is_realized(realized_widget) ? 1 : 0;
        }
        char line[512];
        std::snprintf(line, sizeof line, "fopen %.400s realized=%d\n", path, realized);
        log_line(line);
    }
    return real(path, mode);
}

FILE *fopen(const char *path, const char *mode) {
    return logged_fopen("fopen", path, mode);
}
FILE *fopen64(const char *path, const char *mode) {
    return logged_fopen("fopen64", path, mode);
}

}  // extern "C"
