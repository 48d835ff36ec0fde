/*
 * Collects folder names, opens them, drops repeats of the same folder, sorts the rest by device
 * and inode and takes an exclusive flock on each. Locked descriptors go to held_ and stay open
 * until release() closes them. Folders must be added before acquire(), which empties the list of
 * names.
 */
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/hostpath.h"

namespace tavro::platform {

FolderLocks::~FolderLocks() { release(); }

void FolderLocks::add(const std::string& dosdir) { folders_.push_back(dosdir); }

void FolderLocks::acquire(const std::function<void(const std::string&)>& waiting,
                          const std::function<void(const std::string&, int)>& notlocked) {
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
        // flock() locks on two separately opened descriptors of one folder conflict even within a
        // process, so a repeat left in would wait for itself without end.
        if (std::any_of(open.begin(), open.end(), same) || std::any_of(held_.begin(), held_.end(), same)) {
            ::close(fd);
            continue;
        }
        open.push_back(h);
    }
    folders_.clear();
    std::sort(open.begin(), open.end(),
              [](const Held& a, const Held& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
    for (Held& h : open) {
        // Trying without blocking first means waiting() is called only when another holder is
        // really in the way.
        int r = ::flock(h.fd, LOCK_EX | LOCK_NB);
        if (r != 0 && errno == EWOULDBLOCK) {
            waiting(h.name);
            do {
                // A signal can interrupt the blocking call with EINTR, which is no refusal, so the
                // wait starts again.
                r = ::flock(h.fd, LOCK_EX);
            } while (r != 0 && errno == EINTR);
        }
        if (r != 0) {
            notlocked(h.name, errno);
            ::close(h.fd);
            continue;
        }
        held_.push_back(h);
    }
}

void FolderLocks::release() {
    // Closing the folder's descriptor gives its lock back.
    for (const Held& h : held_) ::close(h.fd);
    held_.clear();
}

}  // namespace tavro::platform
