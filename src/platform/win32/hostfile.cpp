#include "platform/hostfile.h"

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/win32/detail/codepage.h"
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

NewHostFile::NewHostFile(const std::string& path) : host_(std::make_unique<Host>()) {
    host_->target = win32::widepath(path);
    const DWORD attrs = ::GetFileAttributesW(host_->target.c_str());
    // Never through a link (a symbolic link or a junction), as the saves.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
        failure_ = kLinkRefused;
        return;
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        failure_ = EISDIR;
        return;
    }
    host_->h = win32::createbeside(host_->target, FILE_ATTRIBUTE_NORMAL, host_->temp);
    if (!host_->h) {
        failure_ = win32::errnoof(::GetLastError());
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
    if (failure_ == 0 && !win32::writeall(host_->h.get(), buffer_)) failure_ = win32::errnoof(::GetLastError());
    buffer_.clear();
}

void NewHostFile::write(std::string_view bytes) {
    if (failure_ != 0) return;
    buffer_ += bytes;
    if (buffer_.size() >= kPiece) drain();
}

int NewHostFile::commit() {
    if (failure_ == 0) drain();
    if (failure_ == 0 && !::FlushFileBuffers(host_->h.get())) failure_ = win32::errnoof(::GetLastError());
    if (host_->h && !host_->h.close() && failure_ == 0) failure_ = win32::errnoof(::GetLastError());
    if (failure_ == 0 && !::MoveFileExW(host_->temp.c_str(), host_->target.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure_ = win32::errnoof(::GetLastError());
    }
    if (failure_ == 0) host_->temp.clear();
    return failure_;
}

}  // namespace tavro::platform
