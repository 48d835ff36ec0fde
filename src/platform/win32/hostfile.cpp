#include "platform/hostfile.h"

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"
#include "platform/win32/detail/tempfile.h"

namespace tavro::platform {

namespace {
constexpr std::size_t kPiece = 256 * 1024;
}  // namespace

// The path is the user's, in Shift-JIS as the command line gave it, so it
// goes back to UTF-16 through code page 932 like every other name. The new
// file takes the old one's place once its handle is closed.
struct NewHostFile::Host {
    std::wstring target, temp;
    win32::Handle h;
};

NewHostFile::NewHostFile(const std::string& path) : host_(std::make_unique<Host>()), failure_(path, kNoFailure) {
    host_->target = win32::widepath(path);
    const DWORD attrs = ::GetFileAttributesW(host_->target.c_str());
    // Never through a link (a symbolic link or a junction), as the saves.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
        fail(kLinkRefused, "open");
        return;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        fail(EISDIR, "open");
        return;
    }
    host_->h = win32::createbeside(host_->target, FILE_ATTRIBUTE_NORMAL, host_->temp);
    if (!host_->h) {
        fail(win32::errnoof(::GetLastError()), "open");
        host_->temp.clear();
        return;
    }
    buffer_.reserve(kPiece);
}

NewHostFile::~NewHostFile() {
    host_->h.close();
    if (!host_->temp.empty()) ::DeleteFileW(host_->temp.c_str());
}

void NewHostFile::drain() {
    if (!failed() && !win32::writeall(host_->h.get(), buffer_)) fail(win32::errnoof(::GetLastError()), "write");
    buffer_.clear();
}

void NewHostFile::write(std::string_view bytes) {
    if (failed()) return;
    buffer_ += bytes;
    if (buffer_.size() >= kPiece) drain();
}

Expected<Done> NewHostFile::commit() {
    if (!failed()) drain();
    if (!failed() && !::FlushFileBuffers(host_->h.get())) fail(win32::errnoof(::GetLastError()), "fsync");
    if (host_->h && !host_->h.close()) fail(win32::errnoof(::GetLastError()), "close");
    if (!failed() && !::MoveFileExW(host_->temp.c_str(), host_->target.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail(win32::errnoof(::GetLastError()), "rename");
    }
    if (failed()) return failure_;
    host_->temp.clear();
    return Done{};
}

}  // namespace tavro::platform
