// Test paths (Shift-JIS texts, as the program's own paths are) as the host's
// file system takes them, so that a fixture names a file the way the
// program names it: the bytes as they are on POSIX, the text in UTF-16 on
// Windows; and the few things a test sets up that each host does its own
// way. Plain C++, no test framework.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tavro::test {

std::filesystem::path fspath(const std::string& path);
std::string fromfspath(const std::filesystem::path& path);

// Every name in the directory, dot files included, in byte order: what a
// test sees of the names a host keeps, whatever its case rules.
std::vector<std::string> listdir(const std::string& dir);

// False when the directory cannot be made.
bool makedir(const std::string& path);
// The file's modification time; -1 when there is no such file.
std::time_t mtime(const std::string& path);
// Read-only for everyone (POSIX mode 0444; the read-only attribute on Windows).
bool makereadonly(const std::string& path);
// Whether the file opens for writing after all: the superuser, and wine run
// by the superuser, write read-only files too.
bool writable(const std::string& path);

// The process's environment, as the program reads it on this host.
void setvar(const std::string& name, const std::string& value);
void unsetvar(const std::string& name);

// A symbolic link at `link` to `target`. False when it cannot be made; see
// TAVRO_LINK_OR_SKIP.
bool makelink(const std::string& target, const std::string& link);
// Whether this host makes symbolic links for a test at all: every POSIX
// system does; Windows only with a privilege, and wine never.
bool hostmakeslinks();

}  // namespace tavro::test

// In a test: makes the link, or fails the test where links can be made, or
// passes the test over where the host makes none.
#define TAVRO_LINK_OR_SKIP(target, link)                                                     \
    do {                                                                                     \
        if (!::tavro::test::makelink(target, link)) {                                        \
            if (::tavro::test::hostmakeslinks()) FAIL() << "cannot link " << (link);         \
            GTEST_SKIP() << "this host makes no symbolic link for the test";                 \
        }                                                                                    \
    } while (0)
