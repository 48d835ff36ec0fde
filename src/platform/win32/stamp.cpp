#include "platform/stamp.h"

#include <cstdint>

#include "platform/win32/detail/handle.h"

namespace tavro::platform {

namespace {

// The first and last moments a DOS stamp can hold (1980-01-01 00:00:00 and
// 2107-12-31 23:59:58); a file time outside them reads as the nearer one.
constexpr DosStamp earliest{0, 1, 1, 0, 0, 0};
constexpr DosStamp latest{127, 12, 31, 23, 59, 58};

// FILETIME counts 100 ns from 1601-01-01, 134774 days before 1970-01-01.
constexpr int64_t kTicks = 10'000'000;
constexpr int64_t kEpochDays = 134'774;

DosStamp fromlocal(const SYSTEMTIME& st) {
    if (st.wYear < 1980) return earliest;
    if (st.wYear > 1980 + 127) return latest;
    DosStamp s;
    s.year = static_cast<uint16_t>(st.wYear - 1980);
    s.month = st.wMonth;
    s.day = st.wDay;
    s.hour = st.wHour;
    s.minute = st.wMinute;
    s.second = static_cast<uint16_t>(st.wSecond & ~1);
    return s;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, for
// any month and day, even out of range (month 1-12 after normalising).
int64_t daysfromcivil(int64_t y, int64_t m, int64_t d) {
    y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The local file time of a stamp's fields as DOS holds them. A field out of
// its calendar range (month 0, day 31 of a short month, minute 63) carries
// into the next, as the C library's mktime carries it.
FILETIME tolocal(const DosStamp& stamp) {
    const int64_t days = daysfromcivil(1980 + (stamp.year & 0x7F), stamp.month & 0x0F, stamp.day & 0x1F);
    const int64_t seconds = (days + kEpochDays) * 86400 + (stamp.hour & 0x1F) * 3600 + (stamp.minute & 0x3F) * 60 +
                            ((stamp.second / 2) & 0x1F) * 2;
    const uint64_t ticks = static_cast<uint64_t>(seconds * kTicks);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

}  // namespace

// Local time as the system reckons it for file times: the zone's offset of
// today, which is how DOS stamps have always been read on Windows.
namespace {

std::optional<DosStamp> stampof(HANDLE h) {
    FILETIME written, local;
    SYSTEMTIME st;
    if (h == INVALID_HANDLE_VALUE || !::GetFileTime(h, nullptr, nullptr, &written) ||
        !::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToSystemTime(&local, &st)) {
        return std::nullopt;
    }
    return fromlocal(st);
}

}  // namespace

std::optional<DosStamp> getstamp(const std::string& dospath, const HostNames&) {
    win32::Handle h = win32::openfile(dospath, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!h) return std::nullopt;
    return stampof(h.get());
}

std::optional<DosStamp> fdstamp(int fd) { return stampof(win32::handleof(fd)); }

DosStamp stampahead(int64_t seconds) {
    FILETIME now, local;
    ::GetSystemTimeAsFileTime(&now);
    const uint64_t ticks = ((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime) +
                           static_cast<uint64_t>(seconds * kTicks);
    now.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    now.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&now, &local) || !::FileTimeToSystemTime(&local, &st)) return latest;
    return fromlocal(st);
}

namespace {

bool setfiletime(HANDLE h, const DosStamp& stamp) {
    const FILETIME local = tolocal(stamp);
    FILETIME utc;
    // DOS keeps no access time, so it is left as it is.
    return (::LocalFileTimeToFileTime(&local, &utc) && ::SetFileTime(h, nullptr, nullptr, &utc)) || win32::failed();
}

}  // namespace

bool setstamp(int fd, const DosStamp& stamp) { return setfiletime(win32::handleof(fd), stamp); }

bool setstamp(const std::string& dospath, const DosStamp& stamp, const HostNames&) {
    // Only an existing regular file that opens for writing takes the stamp,
    // never through a link; its contents stay as they are.
    win32::Handle h = win32::openfile(dospath, GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!h) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool regular = ::GetFileType(h.get()) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h.get(), &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    const bool ok = regular && setfiletime(h.get(), stamp);
    return h.close() && ok;
}

}  // namespace tavro::platform
