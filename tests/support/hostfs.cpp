/*
 * Converts test paths between the program's byte strings and std::filesystem::path, and does the
 * file, link and environment setup that differs by host. One preprocessor branch per host supplies
 * the conversions, the environment calls and the link calls. The functions after the branches are
 * shared and reach the file system through fspath(), so a name is converted the same way in each.
 */
#include "support/hostfs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/windows.h"
#else
#include <unistd.h>
#endif

namespace tavro::test {

#ifdef _WIN32
// Code page 932, as the program converts its paths.
std::filesystem::path fspath(const std::string& path) { return std::filesystem::path(platform::win32::towide(path)); }
std::string fromfspath(const std::filesystem::path& path) { return platform::win32::fromwidelossy(path.native()); }

// The program reads its environment through GetEnvironmentVariableW.
void setvar(const std::string& name, const std::string& value) {
    ::SetEnvironmentVariableW(platform::win32::towide(name).c_str(), platform::win32::towide(value).c_str());
}
void unsetvar(const std::string& name) { ::SetEnvironmentVariableW(platform::win32::towide(name).c_str(), nullptr); }

bool makelink(const std::string& target, const std::string& link) {
    ::CreateSymbolicLinkW(fspath(link).c_str(), fspath(target).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // Wine reports success and makes nothing: only a link that is there counts.
    std::error_code ec;
    // Looks at the link itself, not its target, so a dangling link still counts as made.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(fspath(link), ec));
}
// TAVRO_LINK_OR_SKIP asks this only after makelink() has failed, so false turns that failure into
// a skip.
bool hostmakeslinks() { return false; }
#else
std::filesystem::path fspath(const std::string& path) { return std::filesystem::path(path); }
std::string fromfspath(const std::filesystem::path& path) { return path.native(); }

// The final 1 makes setenv replace a value that is already set.
void setvar(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }
void unsetvar(const std::string& name) { ::unsetenv(name.c_str()); }

bool makelink(const std::string& target, const std::string& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}
bool hostmakeslinks() { return true; }
#endif

std::vector<std::string> listdir(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(fspath(dir))) out.push_back(fromfspath(e.path().filename()));
    // Directory iteration has no fixed order; sorting the converted strings gives the byte order.
    std::sort(out.begin(), out.end());
    return out;
}

bool makedir(const std::string& path) {
    std::error_code ec;
    // Also false when the directory already exists, since create_directory reports only a new one.
    return std::filesystem::create_directory(fspath(path), ec);
}

std::time_t mtime(const std::string& path) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(fspath(path), ec);
    if (ec) return -1;
    // The file clock may have another epoch than time_t, hence the step through the system clock.
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
}

bool makereadonly(const std::string& path) {
    using std::filesystem::perms;
    std::error_code ec;
    // Replaces the whole mode, so execute bits go too.
    std::filesystem::permissions(fspath(path), perms::owner_read | perms::group_read | perms::others_read, ec);
    return !ec;
}

bool writable(const std::string& path) {
    // Append mode keeps the contents of an existing file, but a missing one is created by the
    // attempt.
    std::ofstream out(fspath(path), std::ios::binary | std::ios::app);
    return out.is_open();
}

}  // namespace tavro::test
