// Opening a file for reading without waiting: the one way every reader of
// the program opens its input.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hostnames.h"

namespace tavro::platform {

// Opens the regular file at `dospath` for reading (as DOS finds it: the
// exact name first, then the mapped path, spelt as `names` spells them) and
// gives its descriptor, or -1.
// A directory (EISDIR), FIFO, device or socket (kNotRegular) is refused; it
// is opened without blocking, and read so, so that neither a FIFO with no
// writer nor a file of the system that waits for events (/proc/kmsg) ever
// stops the program: such a read fails (readfailure gives kWouldWait).
// `*why` takes the reason of a failure, `*size` the file's size.
int openforreading(const std::string& dospath, const HostNames& names, int* why = nullptr,
                   uint64_t* size = nullptr);
// The same for a path on the host as it is (a name the directory search
// found as a regular file): nothing is mapped or looked up, and it is opened
// without a look before (a FIFO put there since still never blocks).
int openhostforreading(const std::string& hostpath, int* why = nullptr, uint64_t* size = nullptr);

}  // namespace tavro::platform
