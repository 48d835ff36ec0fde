#include "platform/env.h"

#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"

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

// Windows hands the value over as UTF-16 whatever `names` says. A folder
// whose name has a character that CP932 lacks (a profile named "José") is
// named by its short name, which the system makes of characters it can
// spell; where the volume keeps no short names, "?" stands for such a
// character, as in getenv.
std::string getenvpath(const char* name, const HostNames&) {
    const std::wstring wname = win32::towide(name);
    const DWORD room = ::GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (room == 0) return {};
    std::wstring value(room, L'\0');
    const DWORD n = ::GetEnvironmentVariableW(wname.c_str(), value.data(), room);
    if (n == 0 || n >= room) return getenv(name);
    value.resize(n);
    if (std::optional<std::string> exact = win32::fromwide(value)) return *exact;
    std::wstring shortname(MAX_PATH, L'\0');
    const DWORD s = ::GetShortPathNameW(value.c_str(), shortname.data(), MAX_PATH);
    if (s > 0 && s < MAX_PATH) {
        shortname.resize(s);
        if (std::optional<std::string> exact = win32::fromwide(shortname)) return *exact;
    }
    return win32::fromwidelossy(value);
}

}  // namespace tavro::platform
