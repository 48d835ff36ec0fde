/*
 * Copies a variable's value, keeping a null pointer out of std::string.
 */
#include "platform/env.h"

#include <cstdlib>

namespace tavro::platform {

std::string getenv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace tavro::platform
