// Opening a file for reading without waiting: the one way every reader of
// the program opens its input.
#pragma once

#include <cstdint>
#include <string>

#include "platform/filefailure.h"
#include "platform/hostnames.h"

namespace tavro::platform {

// Opens the regular file at `dospath` for reading (as DOS finds it: the
// exact name first, then the mapped path, spelt as `names` spells them) and
// gives its descriptor, or the failure (its step "open").
// A directory (EISDIR), FIFO, device or socket (kNotRegular) is refused; it
// is opened without blocking, and read so, so that neither a FIFO with no
// writer nor a file of the system that waits for events (/proc/kmsg) ever
// stops the program: such a read fails (readfailure gives kWouldWait).
// `*size` takes the file's size.
Expected<int> openforreading(const std::string& dospath, const HostNames& names, uint64_t* size = nullptr);
// The same for a path on the host as it is (a name the directory search
// found as a regular file): nothing is mapped or looked up, and it is opened
// without a look before (a FIFO put there since still never blocks).
Expected<int> openhostforreading(const std::string& hostpath, uint64_t* size = nullptr);

}  // namespace tavro::platform
