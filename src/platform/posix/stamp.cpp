#include "platform/stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/hostpath.h"
#include "platform/posix/detail/hoststat.h"

namespace tavro::platform {

namespace {

// The first and last moments a DOS stamp can hold (1980-01-01 00:00:00 and
// 2107-12-31 23:59:58); a host time outside them reads as the nearer one.
constexpr DosStamp earliest{0, 1, 1, 0, 0, 0};
constexpr DosStamp latest{127, 12, 31, 23, 59, 58};

DosStamp fromlocal(const std::tm& tm) {
    if (tm.tm_year < 80) return earliest;
    if (tm.tm_year > 80 + 127) return latest;
    DosStamp s;
    s.year = static_cast<uint16_t>(tm.tm_year - 80);
    s.month = static_cast<uint16_t>(tm.tm_mon + 1);
    s.day = static_cast<uint16_t>(tm.tm_mday);
    s.hour = static_cast<uint16_t>(tm.tm_hour);
    s.minute = static_cast<uint16_t>(tm.tm_min);
    // Two-second units; a leap second still fits the five bits.
    s.second = static_cast<uint16_t>(tm.tm_sec > 59 ? 58 : tm.tm_sec & ~1);
    return s;
}


}  // namespace

std::optional<DosStamp> stampof(const struct stat& st) {
    std::time_t t = st.st_mtim.tv_sec;
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return std::nullopt;
    return fromlocal(tm);
}

DosStamp stampahead(int64_t seconds) {
    const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return latest;
    return fromlocal(tm);
}

std::optional<DosStamp> getstamp(const std::string& dospath, const HostNames& names) {
    struct stat st;
    if (::stat(exactpath(dospath, names).c_str(), &st) != 0 && !statfound(dospath, names, st)) {
        return std::nullopt;
    }
    return stampof(st);
}

std::optional<DosStamp> fdstamp(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return stampof(st);
}

namespace {

// The host time of a DOS stamp, or -1.
std::time_t hosttime(const DosStamp& stamp) {
    // The stamp is packed into DOS's two words, so each field keeps only the
    // bits its place there has.
    std::tm tm{};
    tm.tm_year = 80 + (stamp.year & 0x7F);
    tm.tm_mon = (stamp.month & 0x0F) - 1;
    tm.tm_mday = stamp.day & 0x1F;
    tm.tm_hour = stamp.hour & 0x1F;
    tm.tm_min = stamp.minute & 0x3F;
    tm.tm_sec = ((stamp.second / 2) & 0x1F) * 2;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace

bool setstamp(int fd, const DosStamp& stamp) {
    std::time_t t = hosttime(stamp);
    if (t == static_cast<std::time_t>(-1)) {
        errno = EINVAL;
        return false;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // DOS keeps no access time
    times[1].tv_sec = t;
    times[1].tv_nsec = 0;
    return ::futimens(fd, times) == 0;
}

bool setstamp(const std::string& dospath, const DosStamp& stamp, const HostNames& names) {
    if (hosttime(stamp) == static_cast<std::time_t>(-1)) return false;
    // Only an existing regular file that opens for writing takes the stamp,
    // never through a link; its contents stay as they are.
    int fd = ::open(hostpath(dospath, names).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && setstamp(fd, stamp);
    return ::close(fd) == 0 && ok;
}

}  // namespace tavro::platform
