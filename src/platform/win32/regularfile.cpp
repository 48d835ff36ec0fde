#include "platform/regularfile.h"

#include "platform/win32/handle.h"

namespace tavro::platform {

// No directory and no device (CON, NUL, ...); a link to a file is taken as
// the file, as a directory search takes it, and one that leads nowhere is
// nothing. Opening asks for no access, so even a file locked against
// reading is seen.
bool isregularfile(const std::string& dospath) {
    win32::Handle h = win32::openfile(dospath, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!h || ::GetFileType(h.get()) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileInformationByHandle(h.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace tavro::platform
