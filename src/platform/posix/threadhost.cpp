/*
 * Counts the processors open to the program and names the calling thread.
 */
#include "platform/threadhost.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <thread>

namespace tavro::platform {

unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    // Without an affinity mask the library's count serves; it may be 0, hence the floor of 1.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void namereadthread() { ::pthread_setname_np(::pthread_self(), "tavro-read"); }

}  // namespace tavro::platform
