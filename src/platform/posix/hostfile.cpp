#include "platform/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/fdio.h"
#include "platform/filefailure.h"

namespace tavro::platform {

namespace {
constexpr std::size_t kPiece = 256 * 1024;
}  // namespace

struct NewHostFile::Host {
    std::string target, temp;
    int fd = -1;
};

NewHostFile::NewHostFile(const std::string& path) : host_(std::make_unique<Host>()), failure_(path, kNoFailure) {
    host_->target = path;
    // Only a regular file is replaced, and never through a link: a link,
    // a FIFO or a device at the name is refused, as the saves refuse them.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fail(S_ISLNK(st.st_mode) ? kLinkRefused : S_ISDIR(st.st_mode) ? EISDIR : kNotRegular, "open");
        return;
    }
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name near the longest a folder holds leaves no room for the new
    // file's own: that one then has a short name of its own.
    std::string temp = name.size() + 8 <= NAME_MAX ? dir + "." + name + ".XXXXXX" : dir + ".tavro-report.XXXXXX";
    host_->fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (host_->fd < 0) {
        fail(errno, "open");
        return;
    }
    host_->temp = std::move(temp);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(host_->fd, 0666 & ~mask) != 0) fail(errno, "chmod");
    buffer_.reserve(kPiece);
}

NewHostFile::~NewHostFile() {
    if (host_->fd >= 0) ::close(host_->fd);
    if (!host_->temp.empty()) ::unlink(host_->temp.c_str());
}

void NewHostFile::drain() {
    if (!failed() && !writeall(host_->fd, buffer_)) fail(errno, "write");
    buffer_.clear();
}

void NewHostFile::write(std::string_view bytes) {
    if (failed()) return;
    buffer_ += bytes;
    if (buffer_.size() >= kPiece) drain();
}

// The text is on the disk before its name is, and the name before the
// run ends: a crash leaves the old report or the new one, whole.
Expected<Done> NewHostFile::commit() {
    if (!failed()) drain();
    if (!failed() && host_->fd >= 0 && ::fsync(host_->fd) != 0) fail(errno, "fsync");
    if (host_->fd >= 0 && ::close(host_->fd) != 0) fail(errno, "close");
    host_->fd = -1;
    if (!failed() && std::rename(host_->temp.c_str(), host_->target.c_str()) != 0) fail(errno, "rename");
    if (!failed()) {
        host_->temp.clear();
        const std::size_t slash = host_->target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : host_->target.substr(0, slash + 1);
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);  // a file system that cannot flush a folder still has the rename
            ::close(dir);
        }
    }
    if (failed()) return failure_;
    return Done{};
}

}  // namespace tavro::platform
