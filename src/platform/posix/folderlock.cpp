/*
 * Opens the folders collected in folders_, drops those that are already held or named twice, and
 * hands the rest to lockall. The flock calls that take and release a single lock are here too.
 */
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/folderlockhost.h"
#include "platform/hostpath.h"

namespace tavro::platform {

void FolderLocks::acquire(const std::function<void(const std::string&)>& waiting,
                          const std::function<void(const std::string&, int)>& notlocked) {
    std::vector<Held> open;
    for (const std::string& name : folders_) {
        const std::string host = name.empty() || name == "." ? std::string(".") : hostpath(name, names_);
        int fd = ::open(host.empty() ? "." : host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            // A folder that does not exist is passed over silently; other failures are reported
            // and the remaining folders still go on.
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
        // Compared by device and inode, since two spellings can mean one folder. A second
        // descriptor's flock would conflict with the first even within this process.
        auto same = [&](const Held& o) { return o.dev == h.dev && o.ino == h.ino; };
        if (std::any_of(open.begin(), open.end(), same) || std::any_of(held_.begin(), held_.end(), same)) {
            ::close(fd);
            continue;
        }
        open.push_back(h);
    }
    // Emptied so that a later call handles only names added since.
    folders_.clear();
    lockall(std::move(open), waiting, notlocked);
}

Lock takelock(int fd, bool wait) {
    int r;
    do {
        r = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (r != 0 && wait && errno == EINTR);
    // Only a call that does not wait can answer busy; a waiting one starts again after a signal.
    if (r == 0) return Lock::taken;
    return !wait && errno == EWOULDBLOCK ? Lock::busy : Lock::failed;
}

// Closing the folder's descriptor gives its lock back.
void closelock(int fd) { ::close(fd); }

}  // namespace tavro::platform
