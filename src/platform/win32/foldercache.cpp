#include "platform/foldercache.h"

namespace tavro::platform {

// Windows finds every name whatever its case (win32/hostpath.cpp maps no
// names): nothing is ever looked up here.
std::optional<std::string> FolderCache::find(const std::string&, const std::string&, const HostNames&) {
    return std::nullopt;
}

void FolderCache::expect(const std::string&, const std::string&, const HostNames&) {}

}  // namespace tavro::platform
