#include "platform/scratchfile.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cwchar>
#include <random>

#include "platform/fdio.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"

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
Expected<ScratchFile> ScratchFile::create(const std::string& dosdir, std::string_view stem,
                                          std::string_view ext, const HostNames&) {
    std::random_device random;
    std::wstring dir = win32::widepath(dosdir);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const std::string name = std::string(stem) + "-" + randomtag(random) + std::string(ext);  // ASCII alone
        const std::wstring host = win32::longform(dir + win32::towide(name));
        win32::Handle h(::CreateFileW(host.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (h) {
            const int fd = win32::todescriptor(std::move(h), _O_RDWR);
            if (fd >= 0) {
                std::string utf8 = win32::hostutf8(host);
                Unfinished unfinished(utf8);
                return ScratchFile(fd, dosdir + name, std::move(utf8), std::move(unfinished));
            }
            err = EMFILE;
            ::DeleteFileW(host.c_str());
            break;
        }
        err = win32::errnoof(::GetLastError());
    }
    return Failure(dosdir + std::string(stem) + std::string(ext), err, "open");
}

// A living run holds its file open, which an open that shares nothing
// cannot get past; a file that opens so was left by a run that has ended,
// and goes when the handle is closed.
void ScratchFile::sweep(const std::string& dosdir, std::string_view stem, std::string_view ext, const HostNames&) {
    std::wstring dir = win32::widepath(dosdir);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    const std::wstring pattern = dir + win32::towide(std::string(stem) + "-??????" + std::string(ext));
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::size_t length = stem.size() + 7 + ext.size();
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (std::wcslen(found.cFileName) != length) continue;
        win32::Handle h(::CreateFileW((dir + found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

bool ScratchFile::owns_name() const {
    win32::Handle named(::CreateFileW(win32::fromhostutf8(host_).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const auto mine = win32::identity(win32::handleof(fd_));
    return named && mine && win32::identity(named.get()) == mine;
}

Expected<Done> ScratchFile::overwrite(std::string_view bytes) {
    if (::_lseeki64(fd_, 0, SEEK_SET) != 0) return Failure(path_, errno, "seek");
    if (!writeall(fd_, bytes)) return Failure(path_, errno, "write");
    return Done{};
}

Expected<Done> ScratchFile::cut_at(std::size_t size) {
    if (::_chsize_s(fd_, static_cast<__int64>(size)) == 0) return Done{};
    return Failure(path_, errno, "truncate");
}


// Removed only while the name is still this file's (the handle that looked
// is closed by then).
ScratchFile::~ScratchFile() {
    if (fd_ < 0) return;
    if (owns_name()) ::DeleteFileW(win32::fromhostutf8(host_).c_str());
    ::_close(fd_);
}

}  // namespace tavro::platform
