// A fault injector for the command-line tests, loaded into the program with
// LD_PRELOAD. It counts the program's writes to regular files (at their
// place or at one of their own), its fsyncs,
// renames and stamps, and makes the n-th of them fail or kills the program
// right before it, as a full disk or a power cut would. Only the test
// environment sets its variables:
//
//   TAVRO_FAULT_CALLS   the calls counted, from write,fsync,rename,stamp
//                       (all four when unset)
//   TAVRO_FAULT_AT      the number of the call to strike, from 1 (0 or
//                       unset: count only)
//   TAVRO_FAULT_ACTION  fail: that one call fails; full: that call writes
//                       half its bytes and every later counted call fails,
//                       as on a disk that has filled up; kill: SIGKILL just
//                       before the call; pause: the call is made, and then
//                       the program stops until the test lets it go on
//                       through TAVRO_FAULT_FIFO
//   TAVRO_FAULT_ERRNO   the error of a failing call (ENOSPC when unset)
//   TAVRO_FAULT_FIFO    for pause: a FIFO on which the program writes
//                       "paused\n" once it has stopped, and which it then
//                       reads until the test has opened and closed it
//   TAVRO_FAULT_COUNT   a file that receives the number of counted calls
//                       when the program ends
//   TAVRO_FAULT_UNLINK  a file name: deleting a file of that name fails
//                       with EPERM, as in a folder whose files cannot be
//                       deleted
//   TAVRO_FAULT_DENY    a file name: opening a file of that name fails with
//                       EACCES, as for a file the user may not read (which
//                       root, who runs the tests on CI, may)
//   TAVRO_FAULT_READDIR "NAME:N": reading a folder of that name fails with
//                       EIO once it has given N entries (those beginning
//                       with "." not counted), as on a failing disk; the
//                       folder named in TAVRO_FAULT_DENY cannot be opened
//   TAVRO_FAULT_LOG     a file that receives a line for each rename
//                       ("rename FROM TO", the names without their folders),
//                       each fsync of a folder ("syncdir NAME") and of a file
//                       ("fsync NAME"), in the order they were made
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Kind { kWrite = 1, kFsync = 2, kRename = 4, kStamp = 8 };

struct Settings {
    int calls = kWrite | kFsync | kRename | kStamp;
    long at = 0;
    char action = 'n';  // n none, f fail, F full, k kill, p pause
    int err = ENOSPC;
    const char* countfile = nullptr;
    const char* unlinkname = nullptr;
    const char* denyname = nullptr;
    const char* fifo = nullptr;
    const char* log = nullptr;
    char readdirname[256] = {};
    long readdirafter = -1;
};

const Settings& settings() {
    static const Settings s = [] {
        Settings s;
        if (const char* c = std::getenv("TAVRO_FAULT_CALLS")) {
            s.calls = 0;
            if (std::strstr(c, "write")) s.calls |= kWrite;
            if (std::strstr(c, "fsync")) s.calls |= kFsync;
            if (std::strstr(c, "rename")) s.calls |= kRename;
            if (std::strstr(c, "stamp")) s.calls |= kStamp;
        }
        if (const char* a = std::getenv("TAVRO_FAULT_AT")) s.at = std::atol(a);
        if (const char* a = std::getenv("TAVRO_FAULT_ACTION")) {
            if (!std::strcmp(a, "fail")) s.action = 'f';
            if (!std::strcmp(a, "full")) s.action = 'F';
            if (!std::strcmp(a, "kill")) s.action = 'k';
            if (!std::strcmp(a, "pause")) s.action = 'p';
        }
        if (const char* e = std::getenv("TAVRO_FAULT_ERRNO")) s.err = std::atoi(e);
        s.countfile = std::getenv("TAVRO_FAULT_COUNT");
        s.fifo = std::getenv("TAVRO_FAULT_FIFO");
        s.unlinkname = std::getenv("TAVRO_FAULT_UNLINK");
        s.denyname = std::getenv("TAVRO_FAULT_DENY");
        s.log = std::getenv("TAVRO_FAULT_LOG");
        if (const char* r = std::getenv("TAVRO_FAULT_READDIR")) {
            const char* colon = std::strrchr(r, ':');
            if (colon && static_cast<std::size_t>(colon - r) < sizeof s.readdirname) {
                std::memcpy(s.readdirname, r, static_cast<std::size_t>(colon - r));
                s.readdirafter = std::atol(colon + 1);
            }
        }
        return s;
    }();
    return s;
}

std::atomic<long> counted{0};
std::atomic<bool> full{false};

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool regular(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

std::atomic<bool> pausing{false};

// After the call that pauses: says so, and waits until the test has let go.
void pauseafter() {
    if (!pausing.exchange(false) || !settings().fifo) return;
    static auto realwrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    int out = ::open(settings().fifo, O_WRONLY | O_CLOEXEC);
    if (out >= 0) {
        realwrite(out, "paused\n", 7);
        ::close(out);
    }
    int in = ::open(settings().fifo, O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        char c;
        while (::read(in, &c, 1) > 0) {
        }
        ::close(in);
    }
}

// Makes the call, then pauses when it was the one to pause after.
template <typename T>
T thenpause(T result) {
    int saved = errno;
    pauseafter();
    errno = saved;
    return result;
}

// What to do with a counted call: 0 go on, 1 fail it, 2 write half.
int strike(Kind kind) {
    const Settings& s = settings();
    if (!(s.calls & kind)) return 0;
    long n = ++counted;
    if (full) return 1;
    if (s.at == 0 || n != s.at) return 0;
    switch (s.action) {
    case 'k':
        ::raise(SIGKILL);
        return 0;
    case 'f':
        return 1;
    case 'F':
        full = true;
        return kind == kWrite ? 2 : 1;
    case 'p':
        pausing = true;
        return 0;
    default:
        return 0;
    }
}

const char* basename(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// One line of the call log, appended whole so that threads do not mix
// their lines.
void logcall(const char* what, const char* one, const char* two = nullptr) {
    if (!settings().log) return;
    static auto realwrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    char line[1024];
    int n = two ? std::snprintf(line, sizeof line, "%s %s %s\n", what, basename(one), basename(two))
                : std::snprintf(line, sizeof line, "%s %s\n", what, basename(one));
    if (n <= 0) return;
    int fd = ::open(settings().log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    realwrite(fd, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
    ::close(fd);
}

// The file or folder an fsync is made on, for the log.
void logfoldersync(int fd) {
    if (!settings().log) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) return;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n < 0) return;
    path[n] = 0;
    logcall(S_ISDIR(st.st_mode) ? "syncdir" : "fsync", path);
}

int failwith() {
    errno = settings().err;
    return -1;
}

// Whether the last component of `path` is `name` (a folder's path may end
// in its separator).
bool named(const char* path, const char* name) {
    if (!name || !path) return false;
    std::size_t end = std::strlen(path);
    while (end > 1 && path[end - 1] == '/') --end;
    std::size_t start = end;
    while (start > 0 && path[start - 1] != '/') --start;
    return end - start == std::strlen(name) && std::strncmp(path + start, name, end - start) == 0;
}

bool refusedunlink(const char* path) { return named(path, settings().unlinkname); }

using OpenCall = int (*)(const char*, int, ...);

// An open of a file the test denies fails as for a file the user may not
// read; any other goes on with its mode.
int opening(OpenCall next, const char* path, int flags, va_list args) {
    mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    if (named(path, settings().denyname)) {
        errno = EACCES;
        return -1;
    }
    return next(path, flags, mode);
}

// The folder whose reading fails, while it is open, and the entries it has
// given so far.
std::atomic<DIR*> failingdir{nullptr};
std::atomic<long> direntries{0};

struct Report {
    ~Report() {
        const char* file = settings().countfile;
        if (!file) return;
        if (std::FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", counted.load());
            std::fclose(f);
        }
    }
} report;

// A write at a place of its own is a write all the same.
template <class Call>
ssize_t writeat(Call next, int fd, const void* buf, size_t count, off_t offset) {
    if (regular(fd)) {
        switch (strike(kWrite)) {
        case 1: return failwith();
        case 2: return count > 1 ? next(fd, buf, count / 2, offset) : failwith();
        default: break;
        }
    }
    return thenpause(next(fd, buf, count, offset));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (regular(fd)) {
        switch (strike(kWrite)) {
        case 1: return failwith();
        case 2: return count > 1 ? next(fd, buf, count / 2) : failwith();
        default: break;
        }
    }
    return thenpause(next(fd, buf, count));
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return writeat(next, fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return writeat(next, fd, buf, count, offset);
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    logfoldersync(fd);
    if (regular(fd) && strike(kFsync)) return failwith();
    return thenpause(next(fd));
}

int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    logfoldersync(fd);
    if (regular(fd) && strike(kFsync)) return failwith();
    return next(fd);
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (strike(kRename)) return failwith();
    logcall("rename", from, to);
    return thenpause(next(from, to));
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (strike(kRename)) return failwith();
    logcall("rename", from, to);
    return next(fromdir, from, todir, to);
}

int futimens(int fd, const struct timespec times[2]) {
    static auto next = real<int (*)(int, const struct timespec*)>("futimens");
    if (strike(kStamp)) return failwith();
    return next(fd, times);
}

int utimensat(int dir, const char* path, const struct timespec times[2], int flags) {
    static auto next = real<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    if (strike(kStamp)) return failwith();
    return next(dir, path, times, flags);
}

int open(const char* path, int flags, ...) {
    static auto next = real<OpenCall>("open");
    va_list args;
    va_start(args, flags);
    int fd = opening(next, path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    static auto next = real<OpenCall>("open64");
    va_list args;
    va_start(args, flags);
    int fd = opening(next, path, flags, args);
    va_end(args);
    return fd;
}

int unlink(const char* path) {
    static auto next = real<int (*)(const char*)>("unlink");
    if (refusedunlink(path)) {
        errno = EPERM;
        return -1;
    }
    return next(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static auto next = real<int (*)(int, const char*, int)>("unlinkat");
    if (refusedunlink(path)) {
        errno = EPERM;
        return -1;
    }
    return next(dir, path, flags);
}

DIR* opendir(const char* path) {
    static auto next = real<DIR* (*)(const char*)>("opendir");
    if (named(path, settings().denyname)) {
        errno = EACCES;
        return nullptr;
    }
    DIR* d = next(path);
    if (d && settings().readdirafter >= 0 && named(path, settings().readdirname)) {
        failingdir = d;
        direntries = 0;
    }
    return d;
}

struct dirent* readdir(DIR* d) {
    static auto next = real<struct dirent* (*)(DIR*)>("readdir");
    if (d != failingdir.load()) return next(d);
    if (direntries >= settings().readdirafter) {
        errno = EIO;
        return nullptr;
    }
    struct dirent* e = next(d);
    if (e && e->d_name[0] != '.') ++direntries;
    return e;
}

int closedir(DIR* d) {
    static auto next = real<int (*)(DIR*)>("closedir");
    DIR* expected = d;
    failingdir.compare_exchange_strong(expected, nullptr);
    return next(d);
}

}  // extern "C"
