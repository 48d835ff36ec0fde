#include "platform/folderlock.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

#include "platform/detail/folderlock.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"

namespace tavro::platform {

namespace {

// Windows locks no directory, so each folder gets a lock file of its own,
// hidden and named so that no directory search of the program finds it. It
// is never deleted: a run that deleted it could part two runs' locks.
constexpr wchar_t kLockFile[] = L".tavro-lock";

std::wstring folderpath(const std::string& name) {
    std::wstring dir = name.empty() || name == "." ? std::wstring(L".") : win32::widepath(name);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    return dir;
}

}  // namespace

void FolderLocks::acquire(const Waiting& waiting, const std::function<void(const std::string&, int)>& notlocked) {
    std::vector<Held> open;
    for (const std::string& name : folders_) {
        const std::wstring dir = folderpath(name);
        // The folder itself tells whether it is there and which it is.
        win32::Handle folder(::CreateFileW(dir.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!folder) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_DIRECTORY) {
                notlocked(name, win32::errnoof(error));
            }
            continue;
        }
        BY_HANDLE_FILE_INFORMATION info;
        if (!::GetFileInformationByHandle(folder.get(), &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            continue;  // no folder: nothing can be written there
        }
        const auto id = win32::identity(folder.get());
        if (!id) continue;
        auto same = [&](const Held& o) { return o.dev == id->first && o.ino == id->second; };
        if (std::any_of(open.begin(), open.end(), same) || std::any_of(held_.begin(), held_.end(), same)) continue;
        win32::Handle file(::CreateFileW((dir + kLockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                         FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (!file) {
            notlocked(name, win32::errnoof(::GetLastError()));
            continue;
        }
        const int fd = win32::todescriptor(std::move(file), _O_RDWR);
        if (fd < 0) {
            notlocked(name, EMFILE);
            continue;
        }
        open.push_back(Held{name, fd, id->first, id->second});
    }
    folders_.clear();
    lockall(std::move(open), waiting, notlocked);
}

Lock takelock(int fd, bool wait) {
    OVERLAPPED at{};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (::LockFileEx(win32::handleof(fd), flags, 0, 1, 0, &at)) return Lock::taken;
    const DWORD error = ::GetLastError();
    if (!wait && error == ERROR_LOCK_VIOLATION) return Lock::busy;
    errno = win32::errnoof(error);
    return Lock::failed;
}

// Closing the lock file's handle gives its lock back.
void closelock(int fd) { ::_close(fd); }

// Windows does not say who holds a range of a file.
std::string lockholder(unsigned long long, unsigned long long) { return {}; }

}  // namespace tavro::platform
