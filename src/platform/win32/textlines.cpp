#include "platform/textlines.h"

#include <io.h>

#include "platform/readopen.h"
#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// The descriptor is the C run-time's for the file's handle (win32/handle.h).
Expected<TextLines> TextLines::open(const std::string& dospath) {
    const Expected<int> fd = openforreading(dospath, {});
    if (!fd) return fd.failure();
    return TextLines(*fd);
}

TextLines::~TextLines() {
    if (fd_ >= 0) ::_close(fd_);
}

// The next piece of the file; false at its end or on a read error.
bool TextLines::fill() {
    DWORD n = 0;
    if (!::ReadFile(win32::handleof(fd_), piece_.data(), static_cast<DWORD>(piece_.size()), &n, nullptr)) {
        failed_ = true;  // a read error
        error_ = win32::errnoof(::GetLastError());
        n = 0;
    }
    pos_ = 0;
    end_ = n;
    return n > 0;
}

bool TextLines::rewind() {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(win32::handleof(fd_), start, nullptr, FILE_BEGIN)) {
        failed_ = true;
        error_ = win32::errnoof(::GetLastError());
        return false;
    }
    restart();
    return true;
}

}  // namespace tavro::platform
