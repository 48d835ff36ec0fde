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
#include "platform/posix/detail/hoststat.h"
#include "platform/readopen.h"

namespace tavro::platform {

namespace {

// The failure of `step`, its reason also in errno where it is an errno value.
Failure fail(const std::string& dospath, int reason, std::string_view step) {
    if (reason > 0) errno = reason;
    return Failure(dospath, reason, step);
}

// The whole file open as `fd` (closed after), held once: room for its size
// is taken before it is read.
Expected<std::string> slurp(const std::string& dospath, int fd, uint64_t size, std::size_t limit) {
    if (size > limit) {
        ::close(fd);
        return fail(dospath, kTooLarge, "read");
    }
    std::string data;
    std::size_t have = 0;
    data.resize(static_cast<std::size_t>(size) + 1);  // one more byte shows the end
    for (;;) {
        if (have == data.size()) data.resize(data.size() + std::max<std::size_t>(data.size() / 2, 8192));
        ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = readfailure(errno);
            ::close(fd);
            return fail(dospath, err, "read");
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > limit) {
            ::close(fd);
            return fail(dospath, kTooLarge, "read");
        }
        // Exactly the size the file had when it was opened, of the one more
        // byte asked for: the end, without a read to say so. A file that
        // grew meanwhile gives that byte, and is read on to its end.
        if (size > 0 && have == size) break;
    }
    ::close(fd);
    data.resize(have);
    return data;
}

Expected<std::string> slurp(const std::string& dospath, const HostNames& names, std::size_t limit) {
    uint64_t size = 0;
    Expected<int> fd = openforreading(dospath, names, &size);
    if (!fd) return fd.failure();
    return slurp(dospath, *fd, size, limit);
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

Expected<int> opentext(const std::string& dospath, Links links, const HostNames& names) {
    int flags = O_WRONLY | O_CLOEXEC | O_APPEND;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    // A file that exists under its exact name opens without a look-up; only
    // a new one, or one under another case, needs the mapped path.
    int err = 0;
    int fd = openwrite(exactpath(dospath, names), flags, err);
    if (fd < 0) fd = openwrite(hostpath(dospath, names), flags | O_CREAT, err);
    if (fd < 0) return fail(dospath, err, "open");
    return fd;
}

Expected<Done> puttext(const std::string& dospath, std::string_view text, Links links, const HostNames& names) {
    Expected<int> fd = opentext(dospath, links, names);
    if (!fd) return fd.failure();
    std::string out;
    bool ok = writetextmode(*fd, text, out);
    int saved = errno;
    if (::close(*fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) return fail(dospath, saved, "write");
    return Done{};
}

}  // namespace

Expected<std::string> readbinary(const std::string& dospath, const HostNames& names, std::size_t limit) {
    return slurp(dospath, names, limit);
}

Expected<std::string> readhostfile(const std::string& hostpath, std::size_t limit, std::optional<DosStamp>* stamp) {
    struct stat st;
    Expected<int> fd = openhostregular(hostpath, st);
    if (!fd) return fd.failure();
    if (stamp) *stamp = stampof(st);
    return slurp(hostpath, *fd, static_cast<uint64_t>(st.st_size), limit);
}

bool canread(const std::string& dospath, const HostNames& names) {
    Expected<int> fd = openforreading(dospath, names);
    if (!fd) return false;
    ::close(*fd);
    return true;
}

Expected<int> openappend(const std::string& dospath, Links links, const HostNames& names) {
    return opentext(dospath, links, names);
}

Expected<Done> appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames& names) {
    return puttext(dospath, text, links, names);
}

Expected<Done> removefile(const std::string& dospath, const HostNames& names) {
    if (::unlink(hostpath(dospath, names).c_str()) == 0) return Done{};
    return fail(dospath, errno, "remove");
}

}  // namespace tavro::platform
