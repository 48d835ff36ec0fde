// Whether a name in a directory is a plain file, as a directory search for
// files (no directories, no devices) would find it.
#pragma once

#include <string>

#include "platform/foldercache.h"

namespace tavro::platform {

// With `folders`, a name looked up in another case is found in the run's
// snapshot of its folder (see FolderCache).
bool isregularfile(const std::string& dospath, FolderCache* folders = nullptr);

}  // namespace tavro::platform
