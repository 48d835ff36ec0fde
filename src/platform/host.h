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

// Whether the program has a console window of its own that closes when it
// ends (started by a double click, not from a prompt), with keys to read
// from it. Never on POSIX, where a terminal outlives its programs.
bool ownsconsolewindow();

}  // namespace tavro::platform
