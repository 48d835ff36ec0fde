// Whether a name in a directory is a plain file, as a directory search for
// files (no directories, no devices) would find it.
#pragma once

#include <string>

namespace tavro::platform {

bool isregularfile(const std::string& dospath);

// What the name itself is, a link not followed.
enum class FileKind { none, regular, link, directory, other };
FileKind filekind(const std::string& dospath);

}  // namespace tavro::platform
