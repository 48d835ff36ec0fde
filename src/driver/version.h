// What --version prints.
#pragma once

#include <string>

namespace tavro {

// "tavro " and the version, with the git description of the checkout the
// program was built from, when it was: "tavro 1.0.0 (v1.0.0-3-g1a2b3c4)".
std::string versiontext();

}  // namespace tavro
