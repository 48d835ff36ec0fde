#include "platform/fdio.h"

#include <io.h>

#include <algorithm>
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

// ReadFile at an offset of its own: a synchronous handle's position moves
// too, which no reader that says where it reads minds.
bool readat(int fd, long long offset, std::size_t size, std::string& out) {
    const HANDLE h = win32::handleof(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + size);
    std::size_t have = 0;
    while (have < size) {
        const unsigned long long at = static_cast<unsigned long long>(offset) + have;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size - have, 1u << 30));
        if (!::ReadFile(h, out.data() + start + have, ask, &got, &where)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            out.resize(start);
            return win32::failed();
        }
        if (got == 0) break;
        have += got;
    }
    out.resize(start + have);
    return true;
}

bool closefd(int fd) { return ::_close(fd) == 0; }

}  // namespace tavro::platform
