/*
 * Lists the regular files of a folder and reads the first bytes of a single file, taking paths in
 * the program's spelling and mapping them to the host's. Both work straight on system calls and
 * close what they opened on each way out.
 */
#include "platform/dirlist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/hostpath.h"
#include "platform/readopen.h"

namespace tavro::platform {

FolderNames filenames(const std::string& dospath, const HostNames& hostnames) {
    FolderNames found;
    std::vector<std::string>& names = found.names;
    const std::string dir = hostpath(dospath, hostnames);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        // A folder that is not there counts as an empty one, without a failure.
        if (errno != ENOENT && errno != ENOTDIR) found.failure = errno;
        return found;
    }
    for (;;) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart, and at the end it leaves failure at 0.
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            found.failure = errno;
            break;
        }
        std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st;
        if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            names.push_back(hostnames.dos_or_bytes(name));
        }
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return found;
}

std::optional<std::string> readhead(const std::string& dospath, std::size_t limit, const HostNames& names) {
    // Only a regular file is looked into: a FIFO must never hold the run.
    const Expected<int> opened = openforreading(dospath, names);
    if (!opened) return std::nullopt;
    const int fd = *opened;
    std::string head(limit, '\0');
    std::size_t got = 0;
    // A read may give less than asked for, so it is repeated until the limit or the end: a file of
    // 300 bytes with a limit of 512 gives a head of 300.
    while (got < limit) {
        ssize_t n = ::read(fd, head.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;  // a read error
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(got);
    return head;
}

}  // namespace tavro::platform
