/*
 * Reads, writes, renames and removes files named by DOS paths. Reading, writing and the existence
 * test try the exact path first and turn to hostpath() when that fails, while removing and
 * renaming go straight to hostpath(). Replacing and appending share one function and differ only
 * in the open flag they pass to it.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/fdio.h"
#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

int openread(const std::string& dospath, const HostNames& names, int flags = 0) {
    int fd = ::open(exactpath(dospath, names).c_str(), O_RDONLY | O_CLOEXEC | flags);
    // This second try follows every failure of the first, not just a missing file, so the errno a
    // caller sees is that of the mapped path.
    if (fd < 0) fd = ::open(hostpath(dospath, names).c_str(), O_RDONLY | O_CLOEXEC | flags);
    return fd;
}

std::optional<std::string> slurp(const std::string& dospath, const HostNames& names) {
    int fd = openread(dospath, names);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal that arrives before a byte was read is no failure, so the read is repeated.
            if (errno == EINTR) continue;
            // close() may change errno, so the read's own error is carried across it.
            const int err = errno;
            ::close(fd);
            errno = err;
            return std::nullopt;  // a directory, or a read error
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

bool puttext(const std::string& dospath, std::string_view text, int mode, Links links, const HostNames& names) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | mode;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    // A file that exists under its exact name opens without a look-up; only
    // a new one, or one under another case, needs the mapped path.
    int fd = ::open(exactpath(dospath, names).c_str(), flags & ~O_CREAT);
    // Only this open may create. With O_CREAT on the first, writing DATA.TXT where data.txt exists
    // could make a second file instead of reaching the old one.
    if (fd < 0) fd = ::open(hostpath(dospath, names).c_str(), flags, 0666);
    if (fd < 0) return false;
    std::string out;
    bool ok = writetextmode(fd, text, out);
    // The descriptor is closed even after a failed write, and a failing close() counts as a failed
    // write too, since some errors show up only then.
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath, const HostNames& names) {
    return slurp(dospath, names);
}

bool writetext(const std::string& dospath, std::string_view text, Links links, const HostNames& names) {
    return puttext(dospath, text, O_TRUNC, links, names);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames& names) {
    return puttext(dospath, text, O_APPEND, links, names);
}

bool removefile(const std::string& dospath, const HostNames& names) {
    return ::unlink(hostpath(dospath, names).c_str()) == 0;
}

bool renamefile(const std::string& from, const std::string& to, const HostNames& names) {
    return std::rename(hostpath(from, names).c_str(), hostpath(to, names).c_str()) == 0;
}

bool fileexists(const std::string& dospath, const HostNames& names) {
    return ::access(exactpath(dospath, names).c_str(), F_OK) == 0 ||
           ::access(hostpath(dospath, names).c_str(), F_OK) == 0;
}

int readerror(const std::string& dospath, const HostNames& names) {
    // Without blocking: asking why must not wait for the writer of a pipe.
    int fd = openread(dospath, names, O_NONBLOCK);
    if (fd < 0) return errno;
    char byte;
    int err = 0;
    // One byte brings out errors that open() lets through, such as EISDIR for a directory. An
    // empty file gives 0, which ends the loop with err still 0.
    while (::read(fd, &byte, 1) < 0) {
        if (errno != EINTR) {
            err = errno;
            break;
        }
    }
    ::close(fd);
    return err;
}

}  // namespace tavro::platform
