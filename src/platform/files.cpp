#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/fdio.h"
#include "platform/hostpath.h"
#include "platform/stamp.h"

namespace tavro::platform {

namespace {

// Reads the open file to its end and closes it.
std::optional<std::string> slurp(int fd) {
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

std::optional<std::string> slurp(const std::string& dospath, FolderCache* folders = nullptr) {
    int fd = ::open(exactpath(dospath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open(hostpath(dospath, folders).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return slurp(fd);
}

TextReader dostext(std::string text) {
    text.resize(std::min(text.find('\x1A'), text.size()));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return TextReader(std::move(text));
}

bool puttext(const std::string& dospath, std::string_view text, int mode, Links links, FolderCache* folders) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | mode;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    // A file that exists under its exact name opens without a look-up; only
    // a new one, or one under another case, needs the mapped path.
    int fd = ::open(exactpath(dospath).c_str(), flags & ~O_CREAT);
    if (fd < 0) fd = ::open(hostpath(dospath, folders).c_str(), flags, 0666);
    if (fd < 0) return false;
    std::string out;
    bool ok = writetextmode(fd, text, out);
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<TextReader> TextReader::open(const std::string& dospath, FolderCache* folders) {
    auto raw = slurp(dospath, folders);
    if (!raw) return std::nullopt;
    return dostext(std::move(*raw));
}

TextReader TextReader::fromdos(std::string text) { return dostext(std::move(text)); }

std::optional<TextReader> TextReader::openhost(const std::string& hostpath, std::optional<DosStamp>* stamp) {
    int fd = ::open(hostpath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (stamp) *stamp = fdstamp(fd);
    auto raw = slurp(fd);
    if (!raw) return std::nullopt;
    return dostext(std::move(*raw));
}

std::optional<std::string> TextReader::gets(std::size_t size) {
    if (pos_ >= text_.size() || size < 2) return std::nullopt;
    std::string line;
    while (line.size() + 1 < size && pos_ < text_.size()) {
        char c = text_[pos_++];
        line.push_back(c);
        if (c == '\n') break;
    }
    return line;
}

std::optional<std::string> readbinary(const std::string& dospath) { return slurp(dospath); }

bool writetext(const std::string& dospath, std::string_view text, Links links, FolderCache* folders) {
    return puttext(dospath, text, O_TRUNC, links, folders);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links) {
    return puttext(dospath, text, O_APPEND, links, nullptr);
}

bool removefile(const std::string& dospath, FolderCache* folders) {
    return ::unlink(hostpath(dospath, folders).c_str()) == 0;
}

bool renamefile(const std::string& from, const std::string& to) {
    return std::rename(hostpath(from).c_str(), hostpath(to).c_str()) == 0;
}

bool canread(const std::string& dospath) {
    int fd = ::open(exactpath(dospath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open(hostpath(dospath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return ok;
}

bool fileexists(const std::string& dospath, FolderCache* folders) {
    return ::access(exactpath(dospath).c_str(), F_OK) == 0 ||
           ::access(hostpath(dospath, folders).c_str(), F_OK) == 0;
}

}  // namespace tavro::platform
