// What kind of thing a name in a directory is: a plain file, as a directory
// search for files (no directories, no devices) would find it, or a
// directory.
#pragma once

#include <string>

#include "platform/hostnames.h"

namespace tavro::platform {

bool isregularfile(const std::string& dospath, const HostNames& names);

// Whether the name is a directory (files can be made in it).
bool isdirectory(const std::string& dospath, const HostNames& names);

// What the name itself is, a link not followed.
enum class FileKind { none, regular, link, directory, other };
FileKind filekind(const std::string& dospath, const HostNames& names);

}  // namespace tavro::platform
