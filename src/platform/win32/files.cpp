#include "platform/files.h"

#include <cerrno>

#include "platform/fdio.h"
#include "platform/win32/codepage.h"
#include "platform/win32/handle.h"

// Names need no HostNames here: Windows takes every name as UTF-16, which
// the program's Shift-JIS names become through code page 932 whatever the
// console shows.
namespace tavro::platform {

namespace {

// Whether an open file is a reparse point (a symbolic link or a junction):
// what a file opened with FILE_FLAG_OPEN_REPARSE_POINT is when the path
// named a link rather than a file.
bool isreparsepoint(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    return !::GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Opening a directory as a file is refused as access denied; the errno that
// tells it as it is, is EISDIR.
void setopenerrno(const std::string& dospath) {
    const DWORD error = ::GetLastError();
    const DWORD attrs = ::GetFileAttributesW(win32::widepath(dospath).c_str());
    errno = error == ERROR_ACCESS_DENIED && attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)
                ? EISDIR
                : win32::errnoof(error);
}

win32::Handle openread(const std::string& dospath) {
    win32::Handle h = win32::openfile(dospath, GENERIC_READ, OPEN_EXISTING);
    if (!h) setopenerrno(dospath);
    return h;
}

enum class Put { replace, append };

bool puttext(const std::string& dospath, std::string_view text, Put how, Links links) {
    // Appending asks for nothing but appending, so every write lands at the
    // end, whoever else writes there.
    const DWORD access = how == Put::append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (links == Links::refuse) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    win32::Handle h = win32::openfile(dospath, access, OPEN_ALWAYS, flags);
    if (!h) {
        setopenerrno(dospath);
        return false;
    }
    if (links == Links::refuse && isreparsepoint(h.get())) {
        errno = ELOOP;  // as O_NOFOLLOW refuses a link
        return false;
    }
    // Cut only once the file is known to be the one meant; an existing file
    // keeps its attributes, as a rewrite in place keeps them.
    if (how == Put::replace && !::SetEndOfFile(h.get())) return win32::failed();
    std::string out;
    if (!win32::writeall(h.get(), textmode(text, out))) return win32::failed();
    return h.close() || win32::failed();
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath, const HostNames&) {
    win32::Handle h = openread(dospath);
    if (!h) return std::nullopt;
    std::optional<std::string> data = win32::readall(h.get());
    if (!data) win32::failed();
    return data;
}

bool writetext(const std::string& dospath, std::string_view text, Links links, const HostNames&) {
    return puttext(dospath, text, Put::replace, links);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames&) {
    return puttext(dospath, text, Put::append, links);
}

bool removefile(const std::string& dospath, const HostNames&) {
    return ::DeleteFileW(win32::widepath(dospath).c_str()) != 0 || win32::failed();
}

// An existing file of the new name is replaced, as a rename on the other
// hosts replaces it.
bool renamefile(const std::string& from, const std::string& to, const HostNames&) {
    return ::MoveFileExW(win32::widepath(from).c_str(), win32::widepath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0 ||
           win32::failed();
}

bool fileexists(const std::string& dospath, const HostNames&) {
    return ::GetFileAttributesW(win32::widepath(dospath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int readerror(const std::string& dospath, const HostNames&) {
    win32::Handle h = openread(dospath);
    if (!h) return errno;
    char byte;
    DWORD n = 0;
    if (!::ReadFile(h.get(), &byte, 1, &n, nullptr)) return win32::errnoof(::GetLastError());
    return 0;
}

}  // namespace tavro::platform
