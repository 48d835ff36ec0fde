#include "platform/fdio.h"

#include "platform/win32/handle.h"

namespace tavro::platform {

// The descriptor is the C run-time's for a file handle (win32/handle.h).
bool writeall(int fd, std::string_view bytes) {
    const HANDLE h = win32::handleof(fd);
    return h != INVALID_HANDLE_VALUE && win32::writeall(h, bytes);
}

}  // namespace tavro::platform
