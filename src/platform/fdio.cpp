/*
 * Sends bytes to a descriptor through write(), for text after a pass that puts CR before each LF.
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
        // After a short write, say 60 bytes of 100, the next round sends the other 40.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writetextmode(int fd, std::string_view text, std::string& scratch) {
    scratch.clear();
    scratch.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') scratch.push_back('\r');
        scratch.push_back(c);
    }
    return writeall(fd, scratch);
}

}  // namespace tavro::platform
