/*
 * Opens, reads, writes and identifies files through the Win32 API and turns its errors into errno
 * values. Opening goes through one retry loop that waits out other programs' short holds on a
 * file. Failures travel in the thread's last error, so errnoof's callers here, failed and
 * openerrno, must run before another system call replaces it. The last two functions cross between
 * Win32 handles and C runtime descriptors.
 */
#include "platform/win32/detail/handle.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>

#include "platform/filefailure.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"

namespace tavro::platform::win32 {

// The step must leave its reason in the last error when it returns false; on giving up, that error
// is still there for the caller.
bool whilebusy(const std::function<bool()>& step, bool deniedtoo) {
    // About a second and a half in all: a scanner or a sync client lets go
    // of a file it has just seen change within that, and a program that
    // holds its file open longer will not let go soon.
    DWORD wait = 10;
    for (int attempt = 0;; ++attempt) {
        if (step()) return true;
        const DWORD error = ::GetLastError();
        const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          (deniedtoo && error == ERROR_ACCESS_DENIED);
        // Attempts count from 0, so a busy file gets thirteen tries with twelve waits between
        // them.
        if (!busy || attempt == 12) return false;
        ::Sleep(wait);
        // The waits run 10, 20, 40, 80, 160, then 200 ms seven times: 1710 ms at most, besides the
        // tries themselves.
        wait = std::min<DWORD>(wait * 2, 200);
        ::SetLastError(error);
    }
}

Handle openfile(const std::string& dospath, DWORD access, DWORD creation, DWORD flags) {
    const std::wstring path = widepath(dospath);
    Handle h;
    whilebusy(
        [&] {
            // Sharing all three ways lets others read, write, rename or delete the file while it
            // is open here.
            h = Handle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, creation, flags, nullptr));
            return static_cast<bool>(h);
        },
        false);
    return h;
}

int errnoof(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        // The same two errors that whilebusy retries, kept apart from a plain refusal.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return kInUse;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_CANNOT_MAKE:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIRECTORY:
            return EISDIR;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        default:
            return EIO;
    }
}

bool failed() {
    errno = errnoof(::GetLastError());
    return false;
}

int openerrno(const std::string& dospath) {
    // Taken first, since the attribute query below can overwrite it. Windows refuses a plain open
    // of a directory with "access denied", so only that error needs the second look.
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        const DWORD attrs = ::GetFileAttributesW(widepath(dospath).c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
    }
    return errnoof(error);
}

std::optional<Kind> kindof(const std::string& dospath, bool followlinks) {
    // No access is asked for: even a file locked against reading is seen.
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    // Without this flag a symbolic link is followed and its target described.
    if (!followlinks) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    Handle h = openfile(dospath, 0, OPEN_EXISTING, flags);
    if (!h) return std::nullopt;
    Kind kind;
    kind.disk = ::GetFileType(h.get()) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info;
    if (kind.disk && ::GetFileInformationByHandle(h.get(), &info)) kind.attributes = info.dwFileAttributes;
    return kind;
}

std::optional<std::pair<unsigned long long, unsigned long long>> identity(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32: high 1 and
    // low 2 give 0x100000002.
    return std::make_pair(static_cast<unsigned long long>(info.dwVolumeSerialNumber),
                          static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow);
}

bool writeall(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), INT_MAX));
        DWORD done = 0;
        // A write that succeeds with no bytes taken counts as failure, or the loop would never
        // end.
        if (!::WriteFile(h, bytes.data(), chunk, &done, nullptr) || done == 0) return false;
        bytes.remove_prefix(done);
    }
    return true;
}

std::optional<std::string> readall(HANDLE h) {
    std::string data;
    LARGE_INTEGER size;
    // The size only saves reallocations; the loop reads until a read returns nothing.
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
    // The descriptor now owns the handle, and closing it closes both.
    if (fd >= 0) handle.release();
    return fd;
}

// The handle is borrowed: the descriptor still owns it, so the caller must not close it.
HANDLE handleof(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace tavro::platform::win32
