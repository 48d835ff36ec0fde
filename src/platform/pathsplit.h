// Splitting a DOS path into drive, directory, name and extension and merging
// it again (fnsplit/fnmerge).
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

struct PathParts {
    std::string drive;  // "X:" or empty
    std::string dir;    // up to and including the last separator
    std::string name;
    std::string ext;    // from the last "." of the name on, dot included
};

// A path that begins with a drive "X:".
bool hasdrive(std::string_view path);

PathParts splitpath(std::string_view path);
std::string mergepath(const PathParts& parts);

}  // namespace tavro::platform
