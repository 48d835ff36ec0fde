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
// is opened without blocking, so a FIFO with no writer never stops the
// program. `*why` takes the reason of a failure, `*size` the file's size.
int openforreading(const std::string& dospath, const HostNames& names = {}, int* why = nullptr,
                   uint64_t* size = nullptr);

}  // namespace tavro::platform
