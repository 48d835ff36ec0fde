#include "platform/threadhost.h"

#include <windows.h>

#include <algorithm>
#include <bit>

namespace tavro::platform {

// The processors of the process's affinity mask (one processor group).
unsigned processors() {
    DWORD_PTR process = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return std::max<unsigned>(info.dwNumberOfProcessors, 1u);
}

// The C library's streams are the only files with a small limit, and the
// program opens its files by handle.
unsigned sparedescriptors() { return 65536; }

void namereadthread() {}

}  // namespace tavro::platform
