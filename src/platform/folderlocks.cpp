// The host-independent part of the folder locks: the order they are taken
// in, the wait for a folder that another run holds, and their release.
#include <algorithm>
#include <cerrno>

#include "platform/folderlock.h"
#include "platform/folderlockhost.h"

namespace tavro::platform {

FolderLocks::~FolderLocks() { release(); }

void FolderLocks::add(const std::string& dosdir) { folders_.push_back(dosdir); }

void FolderLocks::lockall(std::vector<Held> open, const std::function<void(const std::string&)>& waiting,
                          const std::function<void(const std::string&, int)>& notlocked) {
    std::sort(open.begin(), open.end(),
              [](const Held& a, const Held& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
    for (Held& h : open) {
        Lock got = takelock(h.fd, false);
        if (got == Lock::busy) {
            waiting(h.name);
            got = takelock(h.fd, true);
        }
        if (got != Lock::taken) {
            notlocked(h.name, errno);
            closelock(h.fd);
            continue;
        }
        held_.push_back(h);
    }
}

void FolderLocks::release() {
    for (const Held& h : held_) closelock(h.fd);
    held_.clear();
}

}  // namespace tavro::platform
