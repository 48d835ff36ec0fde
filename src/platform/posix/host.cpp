#include "platform/host.h"

namespace tavro::platform {

System buildsystem() { return System::posix; }

// The shell has expanded nothing that was quoted; the bytes are the user's.
std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

bool ownsconsolewindow() { return false; }

}  // namespace tavro::platform
