#include "platform/regularfile.h"

#include <optional>

#include "platform/win32/handle.h"

namespace tavro::platform {

// No directory and no device (CON, NUL, ...); a link to a file is taken as
// the file, as a directory search takes it, and one that leads nowhere is
// nothing. Opening asks for no access, so even a file locked against
// reading is seen.
namespace {

// The attributes of what the path leads to, links followed; nothing for a
// device or a name that leads nowhere.
std::optional<DWORD> attributes(const std::string& dospath) {
    win32::Handle h = win32::openfile(dospath, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION info;
    if (!h || ::GetFileType(h.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h.get(), &info)) {
        return std::nullopt;
    }
    return info.dwFileAttributes;
}

}  // namespace

bool isregularfile(const std::string& dospath, const HostNames&) {
    const std::optional<DWORD> attrs = attributes(dospath);
    return attrs && (*attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isdirectory(const std::string& dospath, const HostNames&) {
    const std::optional<DWORD> attrs = attributes(dospath);
    return attrs && (*attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace tavro::platform
