#include "platform/fdio.h"

#include <io.h>

#include <cerrno>

#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// The descriptor is the C run-time's for a file handle (win32/handle.h).
// On a failure errno says why.
bool writeall(int fd, std::string_view bytes) {
    const HANDLE h = win32::handleof(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    return win32::writeall(h, bytes) || win32::failed();
}

bool closefd(int fd) { return ::_close(fd) == 0; }

}  // namespace tavro::platform
