#include "platform/env.h"

#include "platform/win32/codepage.h"
#include "platform/win32/windows.h"

namespace tavro::platform {

// Read as UTF-16, so a directory with Japanese characters in its name
// arrives whatever the ANSI code page; a character with no code in CP932
// becomes "?" (the path then names nothing, as it names nothing in DOS).
std::string getenv(const char* name) {
    const std::wstring wname = win32::towide(name);
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD n = ::GetEnvironmentVariableW(wname.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) return {};  // unset, or set to nothing
        if (n < value.size()) {
            value.resize(n);
            return win32::fromwidelossy(value);
        }
        value.resize(n);  // n is the room needed, its terminating zero included
    }
}

// Windows hands the value over as UTF-16 whatever `names` says.
std::string getenvpath(const char* name, const HostNames&) { return getenv(name); }

}  // namespace tavro::platform
