#include "platform/regularfile.h"

#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// No directory and no device (CON, NUL, ...); a link to a file is taken as
// the file, as a directory search takes it, and one that leads nowhere is
// nothing.
bool isregularfile(const std::string& dospath, const HostNames&) {
    const std::optional<win32::Kind> kind = win32::kindof(dospath, true);
    return kind && kind->disk && !kind->directory();
}

bool isdirectory(const std::string& dospath, const HostNames&) {
    const std::optional<win32::Kind> kind = win32::kindof(dospath, true);
    return kind && kind->disk && kind->directory();
}

// A symbolic link or a junction is a link; a device is something other.
FileKind filekind(const std::string& dospath, const HostNames&) {
    const std::optional<win32::Kind> kind = win32::kindof(dospath, false);
    if (!kind) return FileKind::none;
    if (!kind->disk) return FileKind::other;
    if (kind->link()) return FileKind::link;
    return kind->directory() ? FileKind::directory : FileKind::regular;
}

}  // namespace tavro::platform
