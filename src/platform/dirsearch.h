// Directory search by DOS wildcard pattern (findfirst/findnext).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

struct FoundFile {
    std::string name;      // upper-cased, as DOS returns it
    std::string realname;  // the name on the host, kept for opening
};

// The regular files (no directories, no names beginning with ".") of the
// pattern's directory whose names match the pattern's last component, with
// DOS 8.3 rules, case-insensitively: name and extension are matched apart,
// "*" fills the rest of its part, "?" matches one character or none at the
// end of its part. Returned in byte order of the upper-cased names.
std::vector<FoundFile> findfiles(std::string_view dospattern);

// The matching rule alone, on one file name.
bool dosmatch(std::string_view pattern, std::string_view name);

}  // namespace tavro::platform
