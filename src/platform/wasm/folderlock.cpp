// The folder locks in the browser: the page runs one check at a time in one
// process, which no other program shares its in-memory files with, so every
// lock is taken at once and nobody else ever holds one. The folders are still
// opened and told apart as on any POSIX host, so the run walks the same road.
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/folderlockhost.h"
#include "platform/hostpath.h"

namespace tavro::platform {

void FolderLocks::acquire(const Waiting& waiting, const std::function<void(const std::string&, int)>& notlocked) {
    std::vector<Held> open;
    for (const std::string& name : folders_) {
        const std::string host = name.empty() || name == "." ? std::string(".") : hostpath(name, names_);
        int fd = ::open(host.empty() ? "." : host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT && errno != ENOTDIR) notlocked(name, errno);
            continue;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            notlocked(name, errno);
            ::close(fd);
            continue;
        }
        Held h{name, fd, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
        auto same = [&](const Held& o) { return o.dev == h.dev && o.ino == h.ino; };
        if (std::any_of(open.begin(), open.end(), same) || std::any_of(held_.begin(), held_.end(), same)) {
            ::close(fd);
            continue;
        }
        open.push_back(h);
    }
    folders_.clear();
    lockall(std::move(open), waiting, notlocked);
}

Lock takelock(int, bool) { return Lock::taken; }

void closelock(int fd) { ::close(fd); }

std::string lockholder(unsigned long long, unsigned long long) { return {}; }

}  // namespace tavro::platform
