// What the program takes from the system it runs on when it starts.
#pragma once

#include <string>
#include <vector>

namespace tavro::platform {

// The system the program was built for, as the usage screen names it.
const char* systemname();

// The program's arguments after its own name, as Shift-JIS texts, each as
// the user typed it (no wildcard expanded).
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace tavro::platform
