/*
 * Identifies a file by its device and inode, links followed, so that two spellings of one file
 * give the same pair; the exact path is tried before statfound's look-up.
 */
#include "platform/fileid.h"

#include <sys/stat.h>

#include "platform/hostpath.h"
#include "platform/posix/detail/hoststat.h"

namespace tavro::platform {

std::optional<FileId> fileid(const std::string& dospath, const HostNames& names) {
    if (dospath.empty()) return std::nullopt;
    struct stat st;
    if (::stat(exactpath(dospath, names).c_str(), &st) != 0 && !statfound(dospath, names, st)) {
        return std::nullopt;
    }
    return FileId{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace tavro::platform
