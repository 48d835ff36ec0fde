#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace tavro {

// One start of the program: its arguments in, its exit status out (the
// program's own value, e.g. 256 or -1; the shell sees the low 8 bits).
int runprogram(platform::Console& con, std::vector<std::string> args);

}  // namespace tavro
