/*
 * Gathers appended text in memory and writes it out once 16 KB are held, on flush(), or when the
 * object goes. Where opening fails, the text is not held, and the next append tries to open again.
 */
#include "platform/appendfile.h"

#include <cerrno>

#include "platform/fdio.h"

namespace tavro::platform {

AppendFile::~AppendFile() {
    flush();
    if (fd_ >= 0) closefd(fd_);
}

bool AppendFile::append(std::string_view text) {
    if (fd_ < 0) {
        Expected<int> fd = openappend(dospath_, links_, names_);
        if (!fd) {
            why_ = fd.failure();
            return false;
        }
        fd_ = *fd;
    }
    for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
        held_.append(text.data(), lf).append("\r\n");
    }
    held_.append(text);
    return held_.size() < kPiece || flush();
}

bool AppendFile::flush() {
    if (held_.empty()) return true;
    bool ok = fd_ >= 0 && writeall(fd_, held_);
    if (!ok && fd_ >= 0) why_ = Failure(dospath_, errno, "write");
    // Dropped after a failed write too, so a later flush does not send these bytes again.
    held_.clear();
    return ok;
}

}  // namespace tavro::platform
