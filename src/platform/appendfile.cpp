#include "platform/appendfile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/fdio.h"
#include "platform/hostpath.h"

namespace tavro::platform {

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool AppendFile::append(std::string_view text) {
    if (fd_ < 0) {
        // As appendtext opens it: the exact name first, the mapped one (and
        // a new file) only when that fails.
        constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
        fd_ = ::open(exactpath(dospath_).c_str(), flags);
        if (fd_ < 0) fd_ = ::open(hostpath(dospath_).c_str(), flags | O_CREAT, 0666);
        if (fd_ < 0) return false;
    }
    return writetextmode(fd_, text, scratch_);
}

}  // namespace tavro::platform
