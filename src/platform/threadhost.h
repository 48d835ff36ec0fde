// What the read-ahead pool asks of the host.
#pragma once

namespace tavro::platform {

// The processors this process may run on (a container or an affinity mask
// may give it fewer than the machine has); at least 1.
unsigned processors();

// How many more files this process may have open at once (a large number
// where the host sets no small limit).
unsigned sparedescriptors();

// Names the calling thread as one of the reading threads, for the tools
// that show threads; nothing where the host has no such names.
void namereadthread();

}  // namespace tavro::platform
