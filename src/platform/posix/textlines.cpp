#include "platform/textlines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/readopen.h"

namespace tavro::platform {

Expected<TextLines> TextLines::open(const std::string& dospath) {
    const Expected<int> fd = openforreading(dospath, {});
    if (!fd) return fd.failure();
    return TextLines(*fd);
}

TextLines::~TextLines() {
    if (fd_ >= 0) ::close(fd_);
}

// The next piece of the file; false at its end or on a read error.
bool TextLines::fill() {
    for (;;) {
        ssize_t n = ::read(fd_, piece_.data(), piece_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed_ = true;  // a read error
            error_ = readfailure(errno);
        }
        pos_ = 0;
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n > 0;
    }
}

bool TextLines::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        failed_ = true;
        error_ = errno;
        return false;
    }
    restart();
    return true;
}

}  // namespace tavro::platform
