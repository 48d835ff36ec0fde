/*
 * Makes a new file under a random name, open for reading and writing, and unlinks it when its
 * object goes. The descriptor does the work in between: rewind and cuthere act on its current
 * offset. The host path is kept for the end, when ownsname compares it with the descriptor.
 */
#include "platform/scratchfile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

// Six characters that no other run is likely to pick; an exclusive create
// makes sure of it.
std::string randomtag() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6];
    // With GRND_NONBLOCK the call fails rather than waits when the system has no random bytes
    // ready; the clock and process number then seed a simple generator.
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        auto t = static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(now.tv_nsec);
        t ^= static_cast<unsigned long long>(::getpid()) << 20;
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(t);
            t = t * 6364136223846793005ULL + 1442695040888963407ULL;
            b ^= static_cast<unsigned char>(t >> 56);
        }
    }
    std::string tag;
    // The subtraction leaves out the string's closing NUL, so 36 characters remain: byte 255 gives
    // 255 % 36 = 3, a "D".
    for (unsigned char b : bytes) tag.push_back(kChars[b % (sizeof kChars - 1)]);
    return tag;
}

}  // namespace

std::optional<ScratchFile> ScratchFile::create(const std::string& dosdir, std::string_view stem,
                                               std::string_view ext, const HostNames& names, int* why) {
    std::string dir = dosdir.empty() ? std::string() : hostpath(dosdir, names);
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    // Starting as EEXIST lets the first attempt run; after that only a name already taken is tried
    // again, and any other error ends the loop.
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const std::string name = std::string(stem) + "-" + randomtag() + std::string(ext);  // ASCII alone
        std::string host = dir + name;
        int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return ScratchFile(fd, dosdir + name, std::move(host));
        err = errno;
    }
    if (why) *why = err;
    return std::nullopt;
}

bool ScratchFile::ownsname() const {
    // Device and inode together identify a file; lstat keeps a link put at the name from passing
    // for its target.
    struct stat mine, named;
    return ::fstat(fd_, &mine) == 0 && ::lstat(host_.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
           mine.st_ino == named.st_ino;
}

bool ScratchFile::rewind(int* why) {
    if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
    if (why) *why = errno;
    return false;
}

bool ScratchFile::cuthere(int* why) {
    // The offset becomes the length: with the offset at 10, a file of 50 bytes is cut to 10.
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end >= 0 && ::ftruncate(fd_, end) == 0) return true;
    if (why) *why = errno;
    return false;
}

// Removed only while the name is still this file's.
ScratchFile::~ScratchFile() {
    if (fd_ < 0) return;
    if (ownsname()) ::unlink(host_.c_str());
    ::close(fd_);
}

}  // namespace tavro::platform
