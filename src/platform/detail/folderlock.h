// The host's lock calls behind FolderLocks: each host takes an exclusive
// lock on a descriptor of its own kind (a folder, or a lock file in it).
#pragma once

#include <string>

namespace tavro::platform {

enum class Lock { taken, busy, failed };

// Takes the lock on `fd`; without `wait`, busy when another holds it. On a
// failure errno says why.
Lock takelock(int fd, bool wait);
// Closes `fd`, which gives its lock back.
void closelock(int fd);
// Who holds the lock on the folder of that identity, in words ("process
// 4172, started 2027-01-02 06:12"), where the host can tell; else empty.
std::string lockholder(unsigned long long dev, unsigned long long ino);

}  // namespace tavro::platform
