#include "platform/host.h"

namespace tavro::platform {

const char* systemname() { return "Linux"; }

// The shell has expanded nothing that was quoted; the bytes are the user's.
std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

}  // namespace tavro::platform
