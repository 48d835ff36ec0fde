// The host-independent part of the folder locks: the order they are taken
// in, the wait for a folder that another run holds, and their release.
#include <algorithm>
#include <cerrno>

#include "platform/folderlock.h"
#include "platform/detail/folderlock.h"

namespace tavro::platform {

FolderLocks::~FolderLocks() { release(); }

void FolderLocks::add(const std::string& dosdir) { folders_.push_back(dosdir); }

void FolderLocks::lockall(std::vector<Held> open, const Waiting& waiting,
                          const std::function<void(const std::string&, int)>& notlocked) {
    std::sort(open.begin(), open.end(),
              [](const Held& a, const Held& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
    for (Held& h : open) {
        Lock got = takelock(h.fd, false);
        if (got == Lock::busy) {
            // The locks taken so far stay with held_ if the run ends here.
            try {
                waiting(h.name, lockholder(h.dev, h.ino));
            } catch (...) {
                for (Held& rest : open) {
                    if (&rest >= &h) closelock(rest.fd);
                }
                throw;
            }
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
