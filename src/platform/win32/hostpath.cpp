#include "platform/hostpath.h"

namespace tavro::platform {

// Windows has DOS's paths: drive letters, drive-relative paths, "\" and "/"
// as separators, and names found whatever their case. The path stays as
// the program built it; only its text becomes UTF-16 (win32/detail/codepage.h),
// through code page 932 whatever `names` says.
std::string hostpath(std::string_view dospath, const HostNames&) { return std::string(dospath); }

// Windows finds names in any case itself: nothing was looked up.
std::optional<std::string> findpath(std::string_view dospath, const HostNames&, Exact) { return std::string(dospath); }

std::string exactpath(std::string_view dospath, const HostNames&) { return std::string(dospath); }

}  // namespace tavro::platform
