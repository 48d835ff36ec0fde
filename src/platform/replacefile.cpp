#include "platform/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

// The mode a file made by the program gets: what the umask leaves of 0666.
mode_t newfilemode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::create(const std::string& dospath) {
    std::string target = exactpath(dospath);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        target = hostpath(dospath);
        if (::stat(target.c_str(), &st) != 0) st.st_mode = 0;
    }
    mode_t mode = newfilemode();
    if (st.st_mode != 0) {
        // Through a symbolic link the file it names is rewritten, as
        // writing in place would; the link stays.
        struct stat lst;
        if (::lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
            char* real = ::realpath(target.c_str(), nullptr);
            if (!real) return std::nullopt;
            target = real;
            std::free(real);
        }
        int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) return std::nullopt;
        ::close(probe);
        mode = st.st_mode & 07777;  // the rewritten file keeps its mode
    }
    // A name beginning with "." in the same directory, so that the rename
    // stays on one file system and directory searches pass it over.
    std::size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = dir + "." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return ReplacementFile(fd, std::move(target), std::move(temp));
}

void ReplacementFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

bool ReplacementFile::commit() {
    if (fd_ < 0) return false;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return false;
    }
    return true;
}

}  // namespace tavro::platform
