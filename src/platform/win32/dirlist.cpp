#include "platform/dirlist.h"

#include <io.h>

#include <algorithm>

#include "platform/readopen.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// Files only, as the directory search takes them (no folder, no device);
// a name without a Shift-JIS spelling is no name the program could open.
FolderNames filenames(const std::string& dospath, const HostNames&) {
    FolderNames found;
    std::vector<std::string>& names = found.names;
    std::wstring dir = win32::widepath(dospath);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileExW((dir + L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND && err != ERROR_DIRECTORY) {
            found.failure = win32::errnoof(err);
        }
        return found;
    }
    do {
        if (entry.cFileName[0] == L'.' || (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
            continue;
        }
        if (std::optional<std::string> name = win32::fromwide(entry.cFileName)) names.push_back(std::move(*name));
    } while (::FindNextFileW(search, &entry));
    if (const DWORD err = ::GetLastError(); err != ERROR_NO_MORE_FILES) found.failure = win32::errnoof(err);
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return found;
}

std::optional<std::string> readhead(const std::string& dospath, std::size_t limit, const HostNames& names) {
    // Only a regular file is looked into: a device must never hold the run.
    const Expected<int> opened = openforreading(dospath, names);
    if (!opened) return std::nullopt;
    const int fd = *opened;
    std::string head(limit, '\0');
    std::size_t got = 0;
    bool ok = true;
    while (got < limit) {
        DWORD n = 0;
        if (!::ReadFile(win32::handleof(fd), head.data() + got, static_cast<DWORD>(limit - got), &n, nullptr)) {
            ok = false;  // a read error
            break;
        }
        if (n == 0) break;
        got += n;
    }
    ::_close(fd);
    if (!ok) return std::nullopt;
    head.resize(got);
    return head;
}

}  // namespace tavro::platform
