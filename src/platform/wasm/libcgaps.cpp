// The few calls of the POSIX host forms that emscripten's C library declares
// but does not carry. Each answers as a host without that service does, and
// the POSIX forms already take that answer: no random bytes (the scratch
// file's name then comes from the clock, and an exclusive create still keeps
// it apart), no affinity mask (one processor, so no reading threads), and no
// thread names.
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <sys/types.h>

#include <cstddef>

extern "C" {

ssize_t getrandom(void*, size_t, unsigned) {
    errno = ENOSYS;
    return -1;
}

int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}

int __sched_cpucount(size_t, const cpu_set_t*) { return 1; }

int pthread_setname_np(pthread_t, const char*) { return 0; }

}
