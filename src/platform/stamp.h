// The DOS date and time stamp of a file: its modification time in local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foldercache.h"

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

// With `folders`, a name looked up in another case is found in the run's
// snapshot of its folder (see FolderCache).
std::optional<DosStamp> getstamp(const std::string& dospath, FolderCache* folders = nullptr);
// The stamp of an open file.
std::optional<DosStamp> fdstamp(int fd);
bool setstamp(const std::string& dospath, const DosStamp& stamp, FolderCache* folders = nullptr);

}  // namespace tavro::platform
