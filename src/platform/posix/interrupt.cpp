#include "platform/interrupt.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};

void removeone(const char* hostname) { ::unlink(hostname); }

// Async-signal-safe: it reads the table and calls unlink, and then the
// signal, whose handler has been reset (SA_RESETHAND), ends the run as it
// would have without a handler. A flag for the program to look at would
// need a look at every blocking read and wait (a key, a folder lock); this
// acts at once wherever the run is.
void onstop(int sig) {
    const int saved = errno;
    eachunfinished(removeone, Hold::none);
    ::raise(sig);  // SA_NODEFER: delivered now, with the default action
    errno = saved;
}

}  // namespace

void catchinterrupts() {
    for (int sig : kStops) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onstop;
        act.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&act.sa_mask);
        // A second kind of stop while the first is handled waits for it.
        for (int other : kStops) {
            if (other != sig) sigaddset(&act.sa_mask, other);
        }
        ::sigaction(sig, &act, nullptr);
    }
}

void leaveinterruptstomain() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStops) sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Unfinished Unfinished::ofdospath(const std::string& dospath, const HostNames& names) {
    return Unfinished(hostpath(dospath, names));
}

}  // namespace tavro::platform
