// The files of a folder, for readers that take a whole folder (a Maildir),
// and the first bytes of a file, for telling file formats apart without
// reading a large file whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/hostnames.h"

namespace tavro::platform {

// The names of the regular files in the directory, as the program spells
// them (a name with no Shift-JIS spelling keeps its bytes), names beginning
// with "." left out, in byte order. A directory that is not there has none;
// one that cannot be read (to its end) says why in `failure` (an errno
// value), with the names read before.
struct FolderNames {
    std::vector<std::string> names;
    int failure = 0;
};
FolderNames filenames(const std::string& dospath, const HostNames& names);

// At most `limit` bytes from the start of the file, as they are; nothing
// when it cannot be read (a directory among them).
std::optional<std::string> readhead(const std::string& dospath, std::size_t limit, const HostNames& names);

}  // namespace tavro::platform
