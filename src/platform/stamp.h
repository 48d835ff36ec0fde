// The DOS date and time stamp of a file: its modification time in local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hostnames.h"

namespace tavro::platform {

struct DosStamp {
    uint16_t year = 0;  // years since 1980
    uint16_t month = 1;
    uint16_t day = 1;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;  // always even
    friend bool operator==(const DosStamp&, const DosStamp&) = default;
};

std::optional<DosStamp> getstamp(const std::string& dospath, const HostNames& names);
// The stamp of an open file.
std::optional<DosStamp> fdstamp(int fd);
// The stamp of an existing regular file (never through a link), or of the
// file open as `fd`; false (errno set for `fd`) when it cannot be set.
bool setstamp(const std::string& dospath, const DosStamp& stamp, const HostNames& names);
bool setstamp(int fd, const DosStamp& stamp);
// The moment `seconds` from now by the run's clock, in local time as the
// stamps are.
DosStamp stampahead(int64_t seconds);

}  // namespace tavro::platform
