// The status of the file the program names, links followed, for the
// services of this host that only want a file that is there.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/filefailure.h"
#include "platform/hostpath.h"
#include "platform/stamp.h"

namespace tavro::platform {

// False when there is no such file. A name the look-up found under no
// spelling is not asked for again: a mail of many AKs asks this of every
// AK's file.
inline bool statfound(const std::string& dospath, const HostNames& names, struct stat& st) {
    const std::optional<std::string> path = findpath(dospath, names, Exact::untried);
    return path && ::stat(path->c_str(), &st) == 0;
}

// The DOS stamp of a status's modification time, in local time.
std::optional<DosStamp> stampof(const struct stat& st);

// openhostforreading, with the status the opened file was found regular by
// in `st`: what the reader of a found file wants of it is there already.
Expected<int> openhostregular(const std::string& hostpath, struct stat& st);

}  // namespace tavro::platform
