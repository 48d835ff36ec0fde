#include "platform/dirsearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/hostpath.h"
#include "platform/pathsplit.h"
#include "text/sjis.h"

namespace tavro::platform {

// A name found here is at most NAME_MAX bytes, so its length fits the one
// byte that FoundFiles::add gives it; upper-casing keeps the length, and the
// program's spelling of a UTF-8 name is never longer than the name.
static_assert(NAME_MAX <= 255);

namespace {

// The host directory to read: the current one when the pattern names none.
std::string searchdir(std::string_view dir, const HostNames& names) {
    std::string host = hostpath(dir, names);
    return host.empty() ? std::string(".") : host;
}

}  // namespace

FoundFiles findfiles(std::string_view dospattern, const HostNames& names) {
    // The drive is dropped (one tree on the host); the directory runs
    // through the last separator, "\\" or "/".
    const PathParts parts = splitpath(dospattern);
    const std::string pattern = parts.name + parts.ext;
    const std::string hostdir = searchdir(parts.dir, names);

    const std::string upat = text::upperchars(pattern);
    FoundFiles found;
    found.sethostdir(hostdir == "." ? std::string() : hostdir + "/");
    DIR* d = ::opendir(hostdir.c_str());
    if (!d) {
        if (errno != ENOENT && errno != ENOTDIR) found.setfailure(errno);
        return found;
    }
    const int dfd = ::dirfd(d);
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            if (errno != 0) found.setfailure(errno);
            break;
        }
        std::string_view entry = e->d_name;
        if (entry.empty() || entry[0] == '.') continue;
        std::string converted;
        std::string_view dosname = entry;
        if (names.converts()) {
            converted = names.dos_or_bytes(entry);
            dosname = converted;
        }
        const std::string upper = text::upperchars(dosname);
        if (!dosmatchupper(upat, upper)) continue;
        // A link to a regular file is taken as the file; a dangling one is
        // not. Where the directory tells the kind of entry, a plain file or
        // directory needs no look-up.
        if (e->d_type == DT_DIR) continue;
        if (e->d_type != DT_REG) {
            struct stat st;
            if (::fstatat(dfd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        found.addupper(entry, upper);
    }
    ::closedir(d);
    found.sortandmerge();
    return found;
}

}  // namespace tavro::platform
