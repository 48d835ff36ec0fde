// Files the port writes beside the program's own (the report): named by a
// path of the host as the user typed it, not by a DOS path.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

// Replaces the file at `path` with `bytes`, as they are, whole or not at all:
// the bytes go to a new file beside it, which then takes its place. 0 when
// done, else the errno of what failed (the file then stays as it was).
int replacehostfile(const std::string& path, std::string_view bytes);

}  // namespace tavro::platform
