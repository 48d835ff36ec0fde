#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/fdio.h"
#include "platform/filefailure.h"
#include "platform/hostpath.h"
#include "platform/readopen.h"

namespace tavro::platform {

namespace {

// The reason in `*why`, and in errno where it is an errno value.
void setwhy(int* why, int reason) {
    if (why) *why = reason;
    if (reason > 0) errno = reason;
}

// The whole file open as `fd` (closed after), held once: room for its size
// is taken before it is read.
std::optional<std::string> slurp(int fd, uint64_t size, int* why, std::size_t limit) {
    if (size > limit) {
        ::close(fd);
        setwhy(why, kTooLarge);
        return std::nullopt;
    }
    std::string data;
    std::size_t have = 0;
    data.resize(static_cast<std::size_t>(size) + 1);  // one more byte shows the end
    for (;;) {
        if (have == data.size()) data.resize(data.size() + std::max<std::size_t>(data.size() / 2, 8192));
        ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            setwhy(why, readfailure(errno));
            ::close(fd);
            return std::nullopt;  // a read error
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > limit) {
            ::close(fd);
            setwhy(why, kTooLarge);
            return std::nullopt;
        }
    }
    ::close(fd);
    data.resize(have);
    return data;
}

std::optional<std::string> slurp(const std::string& dospath, const HostNames& names, int* why, std::size_t limit) {
    uint64_t size = 0;
    int fd = openforreading(dospath, names, why, &size);
    if (fd < 0) return std::nullopt;
    return slurp(fd, size, why, limit);
}

int refusal(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return kLinkRefused;
    return S_ISDIR(st.st_mode) ? EISDIR : kNotRegular;
}

// Opens the file at `host` for writing without blocking; -1 with `err` set
// when it cannot be opened or is not a regular file. A name known to be
// something else is not opened at all.
int openwrite(const std::string& host, int flags, int& err) {
    const bool nofollow = (flags & O_NOFOLLOW) != 0;
    struct stat st;
    if ((nofollow ? ::lstat(host.c_str(), &st) : ::stat(host.c_str(), &st)) == 0 && !S_ISREG(st.st_mode)) {
        err = refusal(st);
        return -1;
    }
    int fd = ::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        err = errno;
        if (nofollow && err == ELOOP && ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) err = kLinkRefused;
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = refusal(st);  // it changed between the look and the opening
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

int opentext(const std::string& dospath, Links links, const HostNames& names, int* why) {
    int flags = O_WRONLY | O_CLOEXEC | O_APPEND;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    // A file that exists under its exact name opens without a look-up; only
    // a new one, or one under another case, needs the mapped path.
    int err = 0;
    int fd = openwrite(exactpath(dospath, names), flags, err);
    if (fd < 0) fd = openwrite(hostpath(dospath, names), flags | O_CREAT, err);
    if (fd < 0) setwhy(why, err);
    return fd;
}

bool puttext(const std::string& dospath, std::string_view text, Links links, const HostNames& names, int* why) {
    int fd = opentext(dospath, links, names, why);
    if (fd < 0) return false;
    std::string out;
    bool ok = writetextmode(fd, text, out);
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) setwhy(why, saved);
    return ok;
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath, const HostNames& names, int* why, std::size_t limit) {
    return slurp(dospath, names, why, limit);
}

std::optional<std::string> readhostfile(const std::string& hostpath, int* why, std::size_t limit,
                                        std::optional<DosStamp>* stamp) {
    uint64_t size = 0;
    int fd = openhostforreading(hostpath, why, &size);
    if (fd < 0) return std::nullopt;
    if (stamp) *stamp = fdstamp(fd);
    return slurp(fd, size, why, limit);
}

bool canread(const std::string& dospath, const HostNames& names) {
    int fd = openforreading(dospath, names);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

int openappend(const std::string& dospath, Links links, const HostNames& names, int* why) {
    return opentext(dospath, links, names, why);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames& names, int* why) {
    return puttext(dospath, text, links, names, why);
}

bool removefile(const std::string& dospath, const HostNames& names, int* why) {
    if (::unlink(hostpath(dospath, names).c_str()) == 0) return true;
    setwhy(why, errno);
    return false;
}

}  // namespace tavro::platform
