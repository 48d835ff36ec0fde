#include "platform/scratchfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

Expected<ScratchFile> ScratchFile::create(const std::string& dosdir, std::string_view stem,
                                          std::string_view ext, const HostNames& names) {
    std::string dir = dosdir.empty() ? std::string() : hostpath(dosdir, names);
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const std::string name = std::string(stem) + "-" + randomtag() + std::string(ext);  // ASCII alone
        std::string host = dir + name;
        int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Held for the file's life: a later run's sweep passes over it.
            ::flock(fd, LOCK_EX | LOCK_NB);
            Unfinished unfinished(host);
            ScratchFile made(fd, dosdir + name, std::move(host), std::move(unfinished));
            struct stat st;
            if (::fstat(fd, &st) == 0) made.id_ = {st.st_dev, st.st_ino};
            return made;
        }
        err = errno;
    }
    return Failure(dosdir + std::string(stem) + std::string(ext), err, "open");
}

namespace {

bool tagchar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A name this pattern makes: the stem, "-", six tag characters, the ext.
bool ofpattern(std::string_view name, std::string_view stem, std::string_view ext) {
    if (name.size() != stem.size() + 7 + ext.size()) return false;
    if (name.substr(0, stem.size()) != stem || name[stem.size()] != '-') return false;
    if (name.substr(stem.size() + 7) != ext) return false;
    for (std::size_t i = stem.size() + 1; i < stem.size() + 7; ++i) {
        if (!tagchar(name[i])) return false;
    }
    return true;
}

// A file made this moment has not yet taken its lock.
constexpr time_t kSettling = 10;

}  // namespace

// A living run holds its file's lock; a file whose lock can be taken, of
// the user's own and not just made, was left by a run that has ended.
void ScratchFile::sweep(const std::string& dosdir, std::string_view stem, std::string_view ext,
                        const HostNames& names) {
    std::string dir = dosdir.empty() ? std::string(".") : hostpath(dosdir, names);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    if (dir.back() != '/') dir.push_back('/');
    const time_t now = ::time(nullptr);
    while (const struct dirent* e = ::readdir(d)) {
        if (!ofpattern(e->d_name, stem, ext)) continue;
        const std::string host = dir + e->d_name;
        const int fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st, named;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime >= kSettling && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(host.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino) {
            ::unlink(host.c_str());
        }
        ::close(fd);
    }
    ::closedir(d);
}

// The descriptor's file keeps its identity, taken when it was made.
bool ScratchFile::owns_name() const {
    struct stat named;
    return ::lstat(host_.c_str(), &named) == 0 && FileId{named.st_dev, named.st_ino} == id_;
}

Expected<Done> ScratchFile::overwrite(std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Failure(path_, n < 0 ? errno : EIO, "write");
        done += static_cast<std::size_t>(n);
    }
    return Done{};
}

Expected<Done> ScratchFile::cut_at(std::size_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return Done{};
    return Failure(path_, errno, "truncate");
}


// Removed only while the name is still this file's.
ScratchFile::~ScratchFile() {
    if (fd_ < 0) return;
    if (owns_name()) ::unlink(host_.c_str());
    ::close(fd_);
}

}  // namespace tavro::platform
