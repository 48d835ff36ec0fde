#include "platform/replacefile.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"
#include "platform/win32/detail/tempfile.h"

namespace tavro::platform {

namespace {

// The attributes a rewritten file keeps; a read-only one never gets this
// far, as it cannot be opened for writing.
constexpr DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

Expected<ReplacementFile> ReplacementFile::create(const std::string& dospath, const HostNames&) {
    auto refuse = [&dospath](int reason) -> Expected<ReplacementFile> { return Failure(dospath, reason, "open"); };
    const std::wstring target = win32::widepath(dospath);
    DWORD attrs = FILE_ATTRIBUTE_NORMAL;
    if (const std::optional<win32::Kind> kind = win32::kindof(dospath, false)) {
        // Only a file is replaced; a link is never followed, so neither it
        // nor what it leads to is written.
        if (kind->link()) return refuse(kLinkRefused);
        if (!kind->disk) return refuse(kNotRegular);
        if (kind->directory()) return refuse(EISDIR);
        // A rewrite in place would fail on a file that does not open for
        // writing.
        win32::Handle probe = win32::openfile(dospath, GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
        if (!probe) return refuse(win32::openerrno(dospath));
        if (kind->attributes & kKept) attrs = kind->attributes & kKept;
    }
    std::wstring temp;
    win32::Handle h = win32::createbeside(target, attrs, temp);
    if (!h) return refuse(win32::errnoof(::GetLastError()));
    const int fd = win32::todescriptor(std::move(h), _O_WRONLY);
    if (fd < 0) {
        ::DeleteFileW(temp.c_str());
        return refuse(EMFILE);
    }
    std::string host = win32::hostutf8(temp);
    Unfinished unfinished(host);
    return ReplacementFile(dospath, fd, win32::hostutf8(target), std::move(host), std::move(unfinished));
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::DeleteFileW(win32::fromhostutf8(temp_).c_str());
    temp_.clear();
    unfinished_.finished();
}

// Windows has no hint to start the writing; FlushFileBuffers does it all.
void ReplacementFile::start_settle() {}

// The text is on the disk before its name is.
bool ReplacementFile::settle() {
    if (fd_ < 0) return false;
    if (!::FlushFileBuffers(win32::handleof(fd_))) return fail(win32::errnoof(::GetLastError()), "fsync");
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0) return fail(errno, "close");
    return true;
}

// The new file takes the old one's place only once every handle on it is
// closed: Windows moves no file that is open. The move is written through,
// so the folder needs nothing more.
bool ReplacementFile::take_place() {
    if (fd_ >= 0 || temp_.empty()) return false;
    const std::wstring from = win32::fromhostutf8(temp_), to = win32::fromhostutf8(target_);
    // A scanner that has the target open for a moment is waited for.
    if (!win32::whilebusy(
            [&] { return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0; },
            true)) {
        return fail(win32::errnoof(::GetLastError()), "rename");
    }
    temp_.clear();
    unfinished_.finished();
    return true;
}

namespace {

// The hexadecimal digits createbeside numbers its files with.
bool tempchar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

void ReplacementFile::sweep(const std::string& dosdir, const HostNames&) {
    std::wstring dir = win32::widepath(dosdir);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir.push_back(L'\\');
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((dir + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::string name = win32::hostutf8(found.cFileName);
        if (leftover(name, tempchar)) ::DeleteFileW((dir + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

std::string ReplacementFile::folder() const { return {}; }

void ReplacementFile::sync_folder(const std::string&) {}

}  // namespace tavro::platform
