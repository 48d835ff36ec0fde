#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/fdio.h"
#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

std::optional<std::string> slurp(const std::string& dospath) {
    int fd = ::open(exactpath(dospath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open(hostpath(dospath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;  // a directory, or a read error
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

bool puttext(const std::string& dospath, std::string_view text, int mode, Links links) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | mode;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    // A file that exists under its exact name opens without a look-up; only
    // a new one, or one under another case, needs the mapped path.
    int fd = ::open(exactpath(dospath).c_str(), flags & ~O_CREAT);
    if (fd < 0) fd = ::open(hostpath(dospath).c_str(), flags, 0666);
    if (fd < 0) return false;
    std::string out;
    bool ok = writetextmode(fd, text, out);
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath) { return slurp(dospath); }

bool writetext(const std::string& dospath, std::string_view text, Links links) {
    return puttext(dospath, text, O_TRUNC, links);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links) {
    return puttext(dospath, text, O_APPEND, links);
}

bool removefile(const std::string& dospath) { return ::unlink(hostpath(dospath).c_str()) == 0; }

bool renamefile(const std::string& from, const std::string& to) {
    return std::rename(hostpath(from).c_str(), hostpath(to).c_str()) == 0;
}

bool fileexists(const std::string& dospath) {
    return ::access(exactpath(dospath).c_str(), F_OK) == 0 || ::access(hostpath(dospath).c_str(), F_OK) == 0;
}

}  // namespace tavro::platform
