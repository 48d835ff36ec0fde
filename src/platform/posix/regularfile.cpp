/*
 * Answers what a DOS path names on the host: the two yes-or-no tests read st only after statfound
 * succeeds, while filekind uses lstat, so a link counts as a link.
 */
#include "platform/regularfile.h"

#include <sys/stat.h>

#include "platform/hostpath.h"
#include "platform/posix/detail/hoststat.h"

namespace tavro::platform {

bool isregularfile(const std::string& dospath, const HostNames& names) {
    struct stat st;
    return statfound(dospath, names, st) && S_ISREG(st.st_mode);
}

bool isdirectory(const std::string& dospath, const HostNames& names) {
    struct stat st;
    return statfound(dospath, names, st) && S_ISDIR(st.st_mode);
}

FileKind filekind(const std::string& dospath, const HostNames& names) {
    struct stat st;
    if (::lstat(exactpath(dospath, names).c_str(), &st) != 0) {
        // The exact spelling has just failed, so Exact::tried spares looking it up again.
        const std::optional<std::string> path = findpath(dospath, names, Exact::tried);
        // The entry can vanish after the search, and st must be filled for the tests below.
        if (!path || ::lstat(path->c_str(), &st) != 0) return FileKind::none;
    }
    if (S_ISREG(st.st_mode)) return FileKind::regular;
    if (S_ISLNK(st.st_mode)) return FileKind::link;
    if (S_ISDIR(st.st_mode)) return FileKind::directory;
    return FileKind::other;
}

}  // namespace tavro::platform
