#include "platform/memory.h"

#include <malloc.h>

namespace tavro::platform {

void largeblocksapart() {
#ifdef __GLIBC__
    // A fixed threshold: otherwise each large block freed raises it, and the
    // next ones stay in the heap after they are freed.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void givebackmemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

}  // namespace tavro::platform
