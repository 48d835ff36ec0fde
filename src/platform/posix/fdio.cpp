/*
 * Wraps write and pread in loops that carry on after a signal or a short transfer, and reports
 * failure as false.
 */
#include "platform/fdio.h"

#include <unistd.h>

#include <cerrno>

namespace tavro::platform {

bool writeall(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Appends to `out` and leaves the descriptor's position alone. Reaching the end is no failure: 100
// bytes asked for at offset 950 of a 1000-byte file add 50. An error restores the old length.
bool readat(int fd, long long offset, std::size_t size, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + size);
    std::size_t have = 0;
    while (have < size) {
        const ssize_t n = ::pread(fd, out.data() + start + have, size - have, static_cast<off_t>(offset) + static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.resize(start);
            return false;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(start + have);
    return true;
}

bool closefd(int fd) { return ::close(fd) == 0; }

}  // namespace tavro::platform
