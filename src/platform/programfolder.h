// Where the running program lies: the files installed with it (the checker
// page's template) are found from there.
#pragma once

#include <string>

namespace tavro::platform {

// The folder of the program's own file, as a host path that readhostfile
// takes, without a separator at its end; empty where the host cannot tell.
std::string programfolder();

}  // namespace tavro::platform
