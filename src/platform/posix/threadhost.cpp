/*
 * Asks the system how many processors this process may run on and how many more descriptors it may
 * open, afresh at each call, and names the calling thread.
 */
#include "platform/threadhost.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace tavro::platform {

unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    // hardware_concurrency() may return 0 when the count is unknown.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

unsigned sparedescriptors() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 65536) {
        return 65536;
    }
    // The descriptors open now, as Linux lists them; elsewhere each is asked.
    unsigned open = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(d)) open += e->d_name[0] != '.';
        ::closedir(d);
        if (open > 0) --open;  // the listing's own
    } else {
        for (rlim_t fd = 0; fd < limit.rlim_cur; ++fd) open += ::fcntl(static_cast<int>(fd), F_GETFD) != -1;
    }
    // With a limit of 1024 and 5 names listed, 4 are open and 1020 remain; a limit lowered below
    // the open count gives 0 rather than wrapping.
    return open < limit.rlim_cur ? static_cast<unsigned>(limit.rlim_cur - open) : 0;
}

void namereadthread() { ::pthread_setname_np(::pthread_self(), "tavro-read"); }

}  // namespace tavro::platform
