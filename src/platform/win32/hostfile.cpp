#include "platform/hostfile.h"

#include <cerrno>

#include "platform/win32/codepage.h"
#include "platform/win32/handle.h"
#include "platform/win32/tempfile.h"

namespace tavro::platform {

// The path is the user's, in Shift-JIS as the command line gave it, so it
// goes back to UTF-16 through code page 932 like every other name. The new
// file takes the old one's place once its handle is closed.
int replacehostfile(const std::string& path, std::string_view bytes) {
    const std::wstring target = win32::widepath(path);
    // A directory of that name would take the new file into it: refused,
    // as opening it for writing would be.
    const DWORD attrs = ::GetFileAttributesW(target.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
    std::wstring temp;
    win32::Handle h = win32::createbeside(target, FILE_ATTRIBUTE_NORMAL, temp);
    if (!h) return win32::errnoof(::GetLastError());
    int err = 0;
    if (!win32::writeall(h.get(), bytes) || !::FlushFileBuffers(h.get())) err = win32::errnoof(::GetLastError());
    if (!h.close() && err == 0) err = win32::errnoof(::GetLastError());
    if (err == 0 && !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        err = win32::errnoof(::GetLastError());
    }
    if (err != 0) ::DeleteFileW(temp.c_str());
    return err;
}

}  // namespace tavro::platform
