#include "platform/replacefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/filefailure.h"
#include "platform/hostpath.h"

namespace tavro::platform {

namespace {

// The mode a file made by the program gets: what the umask leaves of 0666.
mode_t newfilemode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string directoryof(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Expected<ReplacementFile> ReplacementFile::create(const std::string& dospath, const HostNames& names) {
    auto refuse = [&dospath](int reason) -> Expected<ReplacementFile> { return Failure(dospath, reason, "open"); };
    std::string target = exactpath(dospath, names);
    struct stat st;
    bool exists = ::lstat(target.c_str(), &st) == 0;
    if (!exists) {
        target = hostpath(dospath, names);
        exists = ::lstat(target.c_str(), &st) == 0;
    }
    mode_t mode = newfilemode();
    if (exists) {
        // Only a regular file is replaced; a link is never followed, so
        // neither it nor what it names is written.
        if (S_ISLNK(st.st_mode)) return refuse(kLinkRefused);
        if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
        if (!S_ISREG(st.st_mode)) return refuse(kNotRegular);
        int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (probe < 0) return refuse(errno);
        ::close(probe);
        mode = st.st_mode & 07777;  // the rewritten file keeps its mode
    }
    // A name beginning with "." in the same directory, so that the rename
    // stays on one file system and directory searches pass it over.
    const std::string dir = directoryof(target);
    const std::string name = target.substr(dir.size());
    std::string temp = dir + "." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return refuse(errno);
    Unfinished unfinished(temp);
    if (::fchmod(fd, mode) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return refuse(err);
    }
    // The owner of a file rewritten by another user stays, where the system
    // lets the program keep it.
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Not allowed: the new file is the program's own, as a file
            // made anew would be.
        }
    }
    return ReplacementFile(dospath, fd, std::move(target), std::move(temp), std::move(unfinished));
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    unfinished_.finished();
}

void ReplacementFile::start_settle() {
#ifdef __linux__
    // Written out now, the texts of many files are on the disk by the time
    // the first of them is waited for, and the journal commits them at once.
    if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

// The text is on the disk before its name is: a crash after the rename
// cannot leave an empty file under the target's name.
bool ReplacementFile::settle() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return fail(errno, "fsync");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno, "close");
    return true;
}

bool ReplacementFile::take_place() {
    if (fd_ >= 0 || temp_.empty()) return false;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno, "rename");
    // Dropped from the table only now: a stop between the two finds no
    // file at the old name, and removes nothing.
    temp_.clear();
    unfinished_.finished();
    return true;
}

namespace {

// What mkostemp puts in place of its X's.
bool tempchar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

void ReplacementFile::sweep(const std::string& dosdir, const HostNames& names) {
    std::string dir = dosdir.empty() ? std::string(".") : hostpath(dosdir, names);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    if (dir.back() != '/') dir.push_back('/');
    while (const struct dirent* e = ::readdir(d)) {
        if (!leftover(e->d_name, tempchar)) continue;
        const std::string host = dir + e->d_name;
        struct stat st;
        if (::lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
            ::unlink(host.c_str());
        }
    }
    ::closedir(d);
}

std::string ReplacementFile::folder() const { return directoryof(target_); }

// A file system that cannot flush a directory still has the rename.
void ReplacementFile::sync_folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace tavro::platform
