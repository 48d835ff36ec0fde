#include "platform/files.h"

#include "platform/fdio.h"
#include "platform/win32/codepage.h"
#include "platform/win32/handle.h"

namespace tavro::platform {

namespace {

// Whether an open file is a reparse point (a symbolic link or a junction):
// what a file opened with FILE_FLAG_OPEN_REPARSE_POINT is when the path
// named a link rather than a file.
bool isreparsepoint(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    return !::GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

enum class Put { replace, append };

bool puttext(const std::string& dospath, std::string_view text, Put how, Links links) {
    // Appending asks for nothing but appending, so every write lands at the
    // end, whoever else writes there.
    const DWORD access = how == Put::append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (links == Links::refuse) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    win32::Handle h = win32::openfile(dospath, access, OPEN_ALWAYS, flags);
    if (!h) return false;
    if (links == Links::refuse && isreparsepoint(h.get())) return false;
    // Cut only once the file is known to be the one meant; an existing file
    // keeps its attributes, as a rewrite in place keeps them.
    if (how == Put::replace && !::SetEndOfFile(h.get())) return false;
    std::string out;
    const bool ok = win32::writeall(h.get(), textmode(text, out));
    return h.close() && ok;
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath) {
    win32::Handle h = win32::openfile(dospath, GENERIC_READ, OPEN_EXISTING);
    if (!h) return std::nullopt;
    return win32::readall(h.get());
}

bool writetext(const std::string& dospath, std::string_view text, Links links) {
    return puttext(dospath, text, Put::replace, links);
}

bool appendtext(const std::string& dospath, std::string_view text, Links links) {
    return puttext(dospath, text, Put::append, links);
}

bool removefile(const std::string& dospath) { return ::DeleteFileW(win32::widepath(dospath).c_str()) != 0; }

// An existing file of the new name is replaced, as a rename on the other
// hosts replaces it.
bool renamefile(const std::string& from, const std::string& to) {
    return ::MoveFileExW(win32::widepath(from).c_str(), win32::widepath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool fileexists(const std::string& dospath) {
    return ::GetFileAttributesW(win32::widepath(dospath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace tavro::platform
