#include "platform/memory.h"

namespace tavro::platform {

// The C library's heap on Windows is the system's own: it has no threshold
// for large blocks to fix and no call that gives freed memory back, so
// there is nothing to do.
void largeblocksapart() {}

void givebackmemory() {}

}  // namespace tavro::platform
