#include "platform/readopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/hostpath.h"
#include "platform/posix/detail/hoststat.h"

namespace tavro::platform {

namespace {

int refusal(const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : kNotRegular; }

int openone(const std::string& host, int& err) {
    // A name that is known not to be a regular file is not even opened:
    // opening some devices does something.
    struct stat st;
    if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        err = refusal(st);
        return -1;
    }
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) err = errno;
    return fd;
}

// The descriptor when it is a regular file, else the reason.
Expected<int> checkopened(const std::string& dospath, int fd, int err, uint64_t* size) {
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            err = errno;
        } else if (!S_ISREG(st.st_mode)) {
            err = refusal(st);  // it changed between the look and the opening
        } else {
            // The flag stays: a file on a disk reads the same with it, and
            // the few "regular" files of the system that wait for events
            // (/proc/kmsg) then fail at once instead of holding the run.
            if (size) *size = static_cast<uint64_t>(st.st_size);
            return fd;
        }
        ::close(fd);
        fd = -1;
    }
    return Failure(dospath, err, "open");
}

}  // namespace

Expected<int> openforreading(const std::string& dospath, const HostNames& names, uint64_t* size) {
    int err = 0;
    int fd = openone(exactpath(dospath, names), err);
    if (fd < 0) fd = openone(hostpath(dospath, names), err);
    return checkopened(dospath, fd, err, size);
}

Expected<int> openhostregular(const std::string& hostpath, struct stat& st) {
    // The directory search has just seen a regular file at the name: it is
    // opened without a look first, and only what it is then counts. The
    // flag that keeps a FIFO from blocking stays: a regular file reads the
    // same with it.
    int fd = ::open(hostpath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Failure(hostpath, errno, "open");
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = refusal(st);
    } else {
        return fd;
    }
    ::close(fd);
    return Failure(hostpath, err, "open");
}

Expected<int> openhostforreading(const std::string& hostpath, uint64_t* size) {
    struct stat st;
    Expected<int> fd = openhostregular(hostpath, st);
    if (fd && size) *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

}  // namespace tavro::platform
