#include "platform/dirsearch.h"

#include "platform/pathsplit.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"

namespace tavro::platform {

namespace {

// What a DOS search for plain files passed over: directories, and hidden
// and system files; devices are no files at all.
constexpr DWORD kSkipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_DEVICE;

// A link (or another reparse point) counts as the file it leads to; one
// that leads to no file is passed over.
bool leadstofile(const std::wstring& path) {
    win32::Handle h(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    return h && ::GetFileType(h.get()) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h.get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// Every entry of the directory is read and matched here by the DOS rules:
// Windows' own wildcards follow other rules and match the short names too.
// The names are UTF-16, always spelt for the program through code page 932.
FoundFiles findfiles(std::string_view dospattern, const HostNames&) {
    const PathParts parts = splitpath(dospattern);
    const std::string pattern = parts.name + parts.ext;
    const std::wstring dir = win32::widepath(parts.drive + parts.dir);

    FoundFiles found;
    found.sethostdir(parts.drive + parts.dir);
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileExW((dir + L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND && err != ERROR_INVALID_NAME &&
            err != ERROR_DIRECTORY) {
            found.setfailure(win32::errnoof(err));
        }
        return found;
    }
    do {
        if (entry.cFileName[0] == L'.' || (entry.dwFileAttributes & kSkipped) != 0) continue;
        // A name with a character that CP932 lacks is no name the program
        // can show or open; DOS would not have had it.
        const std::optional<std::string> name = win32::fromwide(entry.cFileName);
        if (!name || name->size() > 255 || !dosmatch(pattern, *name)) continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !leadstofile(dir + entry.cFileName)) {
            continue;
        }
        found.add(*name);
    } while (::FindNextFileW(search, &entry));
    if (const DWORD err = ::GetLastError(); err != ERROR_NO_MORE_FILES) found.setfailure(win32::errnoof(err));
    ::FindClose(search);
    found.sortandmerge();
    return found;
}

}  // namespace tavro::platform
