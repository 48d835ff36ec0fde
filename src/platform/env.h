#pragma once

#include <string>

#include "platform/hostnames.h"

namespace tavro::platform {

// The value of an environment variable; an unset variable reads as empty.
std::string getenv(const char* name);

// The value of a variable that names a directory, spelt as the program
// spells names (a value without a Shift-JIS spelling keeps its bytes).
std::string getenvpath(const char* name, const HostNames& names);

}  // namespace tavro::platform
