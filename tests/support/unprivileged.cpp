#include "support/unprivileged.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavro::test {

#ifdef _WIN32
// No superuser to give up: a read-only attribute binds every user of
// Windows (a test that finds it does not, as under wine run by root, says
// so itself).
Unprivileged::Unprivileged(const TempDir&) {}
Unprivileged::~Unprivileged() {}
#else

namespace {

// The uid and gid that stand for no one on most hosts.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::string failed(const char* call) { return std::string(call) + " failed: " + std::strerror(errno); }

}  // namespace

Unprivileged::Unprivileged(const TempDir& dir) {
    if (::geteuid() != 0) return;
    // Only the effective ids change: the real uid stays root, which takes
    // root's rights back at the end.
    if (::chown(dir.path().c_str(), kNobody, kNogroup) != 0) {
        why_ = failed("chown of the temporary directory to uid 65534");
    } else if (::setegid(kNogroup) != 0) {
        why_ = failed("setegid(65534)");
    } else if (::seteuid(kNobody) != 0) {
        why_ = failed("seteuid(65534)");
        if (::setegid(0) != 0) std::abort();  // the rest of the run would lose root's group
    } else {
        dropped_ = true;
    }
}

Unprivileged::~Unprivileged() {
    if (!dropped_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();  // the rest of the run would lose root
}
#endif

}  // namespace tavro::test
