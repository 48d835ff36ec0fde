// What the program takes from the system it runs on when it starts.
#pragma once

#include <string>
#include <vector>

namespace tavro::platform {

// The system the program was built for, which the usage screen names.
enum class System { posix, windows };  // posix: the Linux build
System buildsystem();

// The program's arguments after its own name, as Shift-JIS texts, each as
// the user typed it (no wildcard expanded).
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace tavro::platform
