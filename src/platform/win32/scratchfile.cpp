#include "platform/scratchfile.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <random>

#include "platform/win32/codepage.h"
#include "platform/win32/handle.h"

namespace tavro::platform {

namespace {

// Six characters that no other run is likely to pick; an exclusive create
// makes sure of it.
std::string randomtag(std::random_device& random) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string tag;
    for (int i = 0; i < 6; ++i) tag.push_back(kChars[random() % (sizeof kChars - 1)]);
    return tag;
}

}  // namespace

// Shared for reading, writing and deleting: the program reads the work file
// back, and removes it, while it is still open here.
std::optional<ScratchFile> ScratchFile::create(const std::string& dosdir, std::string_view stem,
                                               std::string_view ext, const HostNames&, int* why) {
    std::random_device random;
    std::wstring dir = win32::widepath(dosdir);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const std::string name = std::string(stem) + "-" + randomtag(random) + std::string(ext);  // ASCII alone
        const std::wstring host = dir + win32::towide(name);
        win32::Handle h(::CreateFileW(host.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (h) {
            const int fd = win32::todescriptor(std::move(h), _O_RDWR);
            if (fd >= 0) return ScratchFile(fd, dosdir + name, win32::hostutf8(host));
            err = EMFILE;
            ::DeleteFileW(host.c_str());
            break;
        }
        err = win32::errnoof(::GetLastError());
    }
    if (why) *why = err;
    return std::nullopt;
}

bool ScratchFile::ownsname() const {
    win32::Handle named(::CreateFileW(win32::fromhostutf8(host_).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const auto mine = win32::identity(win32::handleof(fd_));
    return named && mine && win32::identity(named.get()) == mine;
}

bool ScratchFile::rewind(int* why) {
    if (::_lseeki64(fd_, 0, SEEK_SET) == 0) return true;
    if (why) *why = errno;
    return false;
}

bool ScratchFile::cuthere(int* why) {
    const __int64 end = ::_lseeki64(fd_, 0, SEEK_CUR);
    if (end >= 0 && ::_chsize_s(fd_, end) == 0) return true;
    if (why) *why = errno;
    return false;
}

// Removed only while the name is still this file's (the handle that looked
// is closed by then).
ScratchFile::~ScratchFile() {
    if (fd_ < 0) return;
    if (ownsname()) ::DeleteFileW(win32::fromhostutf8(host_).c_str());
    ::_close(fd_);
}

}  // namespace tavro::platform
