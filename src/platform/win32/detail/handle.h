// Files through the wide API: opened with CreateFileW, read and written with
// ReadFile and WriteFile, closed when their Handle goes away. Every byte is
// taken as it is; the program makes its own CR LF.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/detail/windows.h"

namespace tavro::platform::win32 {

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            close();
            h_ = std::exchange(other.h_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }

    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
    // False when closing reports an error (a write that did not reach the file).
    bool close() {
        if (h_ == INVALID_HANDLE_VALUE) return true;
        return ::CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// CreateFileW on a DOS path. The file stays open to others for reading,
// writing, renaming and deleting, as a DOS file was: the program never
// locks anyone out of a file it merely reads or appends to.
Handle openfile(const std::string& dospath, DWORD access, DWORD creation, DWORD flags = FILE_ATTRIBUTE_NORMAL);

// Repeats `step` while it fails with a sharing violation (and, with
// `deniedtoo`, with access denied, which a rename meets while another
// program has the target open), for a short time; its last answer.
// GetLastError() then tells the last failure.
bool whilebusy(const std::function<bool()>& step, bool deniedtoo);

// The errno that says what GetLastError() says, for the services that
// report their failures through errno (EACCES, ENOENT, EISDIR, ...).
int errnoof(DWORD error);
// Sets errno from GetLastError() and gives false, for a failure's return.
bool failed();
// The errno of a failed CreateFileW on `dospath`: opening a directory as a
// file is refused as access denied, and is told as EISDIR.
int openerrno(const std::string& dospath);

// What the path itself is, a link not followed: its attributes, and
// whether it is a file on a disk (not a device). Nothing when there is
// nothing at the name.
struct Kind {
    DWORD attributes = 0;
    bool disk = false;
    bool link() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    bool directory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};
std::optional<Kind> kindof(const std::string& dospath, bool followlinks);

// The identity of an open file: its volume and its index there.
std::optional<std::pair<unsigned long long, unsigned long long>> identity(HANDLE h);

bool writeall(HANDLE h, std::string_view bytes);
// Everything from the current position to the end; nothing on a read error.
std::optional<std::string> readall(HANDLE h);

// Where a shared header keeps an int descriptor, it is the C run-time's
// descriptor of a handle, in binary mode: the handle passes into it and is
// closed with it. -1 (and the handle closed) when there is none to be had.
int todescriptor(Handle handle, int crtflags);
HANDLE handleof(int fd);

}  // namespace tavro::platform::win32
