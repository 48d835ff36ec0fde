#include "platform/win32/handle.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <climits>

#include "platform/win32/codepage.h"

namespace tavro::platform::win32 {

Handle openfile(const std::string& dospath, DWORD access, DWORD creation, DWORD flags) {
    const std::wstring path = widepath(dospath);
    return Handle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, creation, flags, nullptr));
}

bool writeall(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in a DWORD, so a longer text goes in pieces: 3000000000 bytes start
        // with one of at most 2147483647.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), INT_MAX));
        DWORD done = 0;
        // A write that succeeds with no bytes counts as failure, or the loop would never end.
        if (!::WriteFile(h, bytes.data(), chunk, &done, nullptr) || done == 0) return false;
        bytes.remove_prefix(done);
    }
    return true;
}

std::optional<std::string> readall(HANDLE h) {
    std::string data;
    LARGE_INTEGER size;
    // The size only saves reallocations; the end is where ReadFile gives 0 bytes.
    if (::GetFileSizeEx(h, &size) && size.QuadPart > 0) data.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[8192];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h, buf, sizeof buf, &n, nullptr)) return std::nullopt;
        if (n == 0) return data;
        data.append(buf, n);
    }
}

int todescriptor(Handle handle, int crtflags) {
    if (!handle) return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), crtflags | _O_BINARY);
    // Let go only once the descriptor owns it; on failure the Handle still closes it on return.
    if (fd >= 0) handle.release();
    return fd;
}

HANDLE handleof(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace tavro::platform::win32
