// LD_PRELOAD library for the quit tests: logs, one line each, the calls by
// which the tool releases what it holds, to the file named by
// KORVALENE_TRACE_LOG:
//   "XtRemoveInput"
//   "fclose <what /proc/self/fd/N names>"
//   "free <first 6 bytes>"   for blocks of 4096 bytes (the line buffers),
//                            not counting the frees inside fclose
//   "exit <status>"          after which nothing more is logged.
// Each call is passed on to the next definition (libXt's or libc's).  In a
// sanitizer build, preload the AddressSanitizer runtime before this library;
// frees are then seen through the sanitizer's hooks.
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <X11/Intrinsic.h>

#include <initializer_list>

namespace {

int log_fd = -2;
bool stopped = false;
int in_fclose = 0;

void log_line(const char *a, const char *b) {
    if (stopped) return;
    if (log_fd == -2) {
        const char *path = getenv("KORVALENE_TRACE_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd < 0) return;
    char line[512];
    size_t n = 0;
    for (const char *s : {a, " ", b, "\n"}) {
        size_t len = strlen(s);
        if (n + len >= sizeof line) len = sizeof line - 1 - n;
        memcpy(line + n, s, len);
        n += len;
    }
    if (write(log_fd, line, n) < 0) {
    }
}

template <typename F>
F next(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void (*real_free)(void *);
bool finding_free = false;
int (*real_fclose)(FILE *);
void (*real_remove_input)(XtInputId);
void (*real_exit)(int);

void log_free(const volatile void *vp) {
    void *p = const_cast<void *>(vp);
    if (!p || in_fclose || stopped) return;
    size_t size = malloc_usable_size(p);
    if (size < 4096 || size >= 4096 + 64) return;
    char head[7];
    memcpy(head, p, 6);
    head[6] = '\0';
    for (char &c : head)
        if (c && (c < ' ' || c > '~')) c = '.';
    log_line("free", head);
}

void ignore_malloc(const volatile void *, size_t) {}

__attribute__((constructor)) void find_next_definitions() {
    // Under AddressSanitizer, whose runtime is preloaded first, free() is
    // the sanitizer's; it reports frees through its hooks instead.
    using Install = int (*)(void (*)(const volatile void *, size_t), void (*)(const volatile void *));
    if (auto install = reinterpret_cast<Install>(dlsym(RTLD_DEFAULT, "__sanitizer_install_malloc_and_free_hooks")))
        install(ignore_malloc, log_free);
    real_fclose = next<int (*)(FILE *)>("fclose");
    real_remove_input = next<void (*)(XtInputId)>("XtRemoveInput");
    real_exit = next<void (*)(int)>("exit");
}

}  // namespace

extern "C" void XtRemoveInput(XtInputId id) {
    log_line("XtRemoveInput", "");
    real_remove_input(id);
}

extern "C" int fclose(FILE *f) {
    char proc[64], target[256] = "?";
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", fileno(f));
    ssize_t n = readlink(proc, target, sizeof target - 1);
    if (n > 0) target[n] = '\0';
    log_line("fclose", target);
    ++in_fclose;
    int r = real_fclose(f);
    --in_fclose;
    return r;
}

extern "C" void free(void *p) {
    if (!real_free) {
        // Found on first use (libraries free memory before this library's
        // constructor runs).  A free from within dlsym itself is dropped.
        if (finding_free) return;
        finding_free = true;
        real_free = next<void (*)(void *)>("free");
        finding_free = false;
    }
    log_free(p);
    real_free(p);
}

extern "C" void exit(int status) {
    char s[16];
    snprintf(s, sizeof s, "%d", status);
    log_line("exit", s);
    stopped = true;
    real_exit(status);
    __builtin_unreachable();
}
