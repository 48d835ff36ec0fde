#include "platform/programfolder.h"

#include <unistd.h>

#include <climits>

namespace tavro::platform {

// Linux names the program's file in /proc; elsewhere it cannot be told.
std::string programfolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string file(path, static_cast<std::size_t>(n));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace tavro::platform
