/*
 * Reads environment variables as strings; one that is unset gives the same empty string as an
 * empty one.
 */
#include "platform/env.h"

#include <cstdlib>

namespace tavro::platform {

std::string getenv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string getenvpath(const char* name, const HostNames& names) { return names.dos_or_bytes(getenv(name)); }

}  // namespace tavro::platform
