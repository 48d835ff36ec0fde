// Advisory locks on folders, held while the object lives, so that two runs
// of the program that write into the same folder never run at once.
//
// On the host the lock is taken on the folder itself (flock on the
// directory), so no file is added to it. A layer for a system without locks
// on directories (Windows: LockFileEx on a handle) keeps the same interface
// with a lock file of its own that is never deleted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/hostnames.h"

namespace tavro::platform {

class FolderLocks {
public:
    // Folder names are spelt on the host as `names` spells them.
    explicit FolderLocks(const HostNames& names) : names_(names) {}
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // A folder to lock, as a DOS path ("" or "." the current folder). The
    // same folder named twice, under any name, is locked once.
    void add(const std::string& dosdir);

    // Before waiting for a folder that another run holds: the folder's
    // name as it was added and who holds it (lockholder's words, or empty).
    using Waiting = std::function<void(const std::string& name, const std::string& holder)>;

    // Takes the lock of every folder added, in one order that every run
    // keeps (so two runs that lock the same folders cannot wait for each
    // other). Before waiting for a folder that another run holds,
    // `waiting` is called; it may end the run instead (a run told not to
    // wait). A folder that does not exist is passed over (nothing can be
    // written there); one that cannot be locked is passed over after
    // `notlocked(name, errno value)`.
    void acquire(const Waiting& waiting, const std::function<void(const std::string&, int)>& notlocked);

    // Gives every lock back; the destructor does it too.
    void release();

private:
    struct Held {
        std::string name;
        int fd;
        unsigned long long dev, ino;
    };
    // Locks the folders opened, in the order of their identities, into
    // held_ (folderlock.cpp); the host's lock calls are its own.
    void lockall(std::vector<Held> open, const Waiting& waiting,
                 const std::function<void(const std::string&, int)>& notlocked);
    HostNames names_;
    std::vector<std::string> folders_;
    std::vector<Held> held_;
};

}  // namespace tavro::platform
