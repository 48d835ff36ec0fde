#pragma once

#include <string>

namespace tavro::platform {

// The value of an environment variable; an unset variable reads as empty.
std::string getenv(const char* name);

}  // namespace tavro::platform
