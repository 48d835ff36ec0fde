// The identity of a file on the host, whatever name or link it is reached
// by: two paths name the same file when their identities are equal.
#pragma once

#include <optional>
#include <string>

#include "platform/hostnames.h"

namespace tavro::platform {

struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

// The identity of the file at `dospath` (as DOS finds it, through links);
// nothing when there is none.
std::optional<FileId> fileid(const std::string& dospath, const HostNames& names);

}  // namespace tavro::platform
