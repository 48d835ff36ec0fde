/*
 * Both tests map the DOS path with hostpath() and follow links through stat, so a link counts as
 * its target and a failed stat gives false.
 */
#include "platform/regularfile.h"

#include <sys/stat.h>

#include "platform/hostpath.h"

namespace tavro::platform {

bool isregularfile(const std::string& dospath, const HostNames& names) {
    struct stat st;
    return ::stat(hostpath(dospath, names).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isdirectory(const std::string& dospath, const HostNames& names) {
    struct stat st;
    return ::stat(hostpath(dospath, names).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tavro::platform
