#include "platform/appendfile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/fdio.h"
#include "platform/hostpath.h"

namespace tavro::platform {

AppendFile::~AppendFile() {
    flush();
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
    for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
        held_.append(text.data(), lf).append("\r\n");
    }
    held_.append(text);
    return held_.size() < kPiece || flush();
}

bool AppendFile::flush() {
    if (held_.empty()) return true;
    const bool ok = fd_ >= 0 && writeall(fd_, held_);
    held_.clear();
    return ok;
}

}  // namespace tavro::platform
