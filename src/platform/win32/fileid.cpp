#include "platform/fileid.h"

#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// The volume's serial number and the file's index on it, links followed.
std::optional<FileId> fileid(const std::string& dospath, const HostNames&) {
    if (dospath.empty()) return std::nullopt;
    win32::Handle h = win32::openfile(dospath, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!h) return std::nullopt;
    const auto id = win32::identity(h.get());
    if (!id) return std::nullopt;
    return FileId{id->first, id->second};
}

}  // namespace tavro::platform
