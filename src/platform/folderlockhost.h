// The host's lock calls behind FolderLocks: each host takes an exclusive
// lock on a descriptor of its own kind (a folder, or a lock file in it).
#pragma once

namespace tavro::platform {

enum class Lock { taken, busy, failed };

// Takes the lock on `fd`; without `wait`, busy when another holds it. On a
// failure errno says why.
Lock takelock(int fd, bool wait);
// Closes `fd`, which gives its lock back.
void closelock(int fd);

}  // namespace tavro::platform
