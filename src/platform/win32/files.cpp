#include "platform/files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/fdio.h"
#include "platform/filefailure.h"
#include "platform/readopen.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/handle.h"

// Names need no HostNames here: Windows takes every name as UTF-16, which
// the program's Shift-JIS names become through code page 932 whatever the
// console shows.
namespace tavro::platform {

namespace {

// The reason in `*why`, and in errno where it is an errno value.
bool fail(int* why, int reason) {
    if (why) *why = reason;
    if (reason > 0) errno = reason;
    return false;
}

// Why a name that is there cannot be written as a file, or 0.
int refusal(const win32::Kind& kind, Links links) {
    if (kind.link() && links == Links::refuse) return kLinkRefused;
    if (!kind.disk) return kNotRegular;
    return kind.directory() ? EISDIR : 0;
}

// The file opened for writing as a text is written: an empty handle, with
// the reason in `*why`, when it cannot be or is no file.
win32::Handle opentext(const std::string& dospath, Links links, int* why) {
    // A name known to be something else than a file is not opened at all.
    if (std::optional<win32::Kind> kind = win32::kindof(dospath, links == Links::follow)) {
        if (int reason = refusal(*kind, links)) {
            fail(why, reason);
            return {};
        }
    }
    // Appending asks for nothing but appending, so every write lands at the
    // end, whoever else writes there.
    const DWORD access = FILE_APPEND_DATA | SYNCHRONIZE;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (links == Links::refuse) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    win32::Handle h = win32::openfile(dospath, access, OPEN_ALWAYS, flags);
    int reason = 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (!h) {
        reason = win32::openerrno(dospath);
    } else if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
        // It may have changed between the look and the opening.
        reason = kNotRegular;
    } else if (!::GetFileInformationByHandle(h.get(), &info)) {
        reason = win32::errnoof(::GetLastError());
    } else if (links == Links::refuse && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        reason = kLinkRefused;
    } else {
        return h;
    }
    fail(why, reason);
    return {};
}

bool puttext(const std::string& dospath, std::string_view text, Links links, int* why) {
    win32::Handle h = opentext(dospath, links, why);
    if (!h) return false;
    std::string out;
    if (!win32::writeall(h.get(), textmode(text, out))) return fail(why, win32::errnoof(::GetLastError()));
    return h.close() || fail(why, win32::errnoof(::GetLastError()));
}

}  // namespace

std::optional<std::string> readbinary(const std::string& dospath, const HostNames& names, int* why, std::size_t limit) {
    uint64_t size = 0;
    const int fd = openforreading(dospath, names, why, &size);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> data;
    if (size <= limit) data = win32::readall(win32::handleof(fd));
    const DWORD error = ::GetLastError();
    ::_close(fd);
    if (size > limit || (data && data->size() > limit)) {
        fail(why, kTooLarge);
        return std::nullopt;
    }
    if (!data) fail(why, win32::errnoof(error));
    return data;
}

// Windows' paths are DOS paths: a found name opens as any other.
std::optional<std::string> readhostfile(const std::string& hostpath, int* why, std::size_t limit,
                                        std::optional<DosStamp>* stamp) {
    std::optional<std::string> data = readbinary(hostpath, {}, why, limit);
    if (data && stamp) *stamp = getstamp(hostpath, {});
    return data;
}

int openappend(const std::string& dospath, Links links, const HostNames&, int* why) {
    const int fd = win32::todescriptor(opentext(dospath, links, why), _O_WRONLY);
    if (fd < 0 && why && *why == 0) *why = errno;
    return fd;
}

bool canread(const std::string& dospath, const HostNames& names) {
    const int fd = openforreading(dospath, names);
    if (fd < 0) return false;
    ::_close(fd);
    return true;
}

bool appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames&, int* why) {
    return puttext(dospath, text, links, why);
}

// A file another program has open for a moment is waited for.
bool removefile(const std::string& dospath, const HostNames&, int* why) {
    const std::wstring path = win32::widepath(dospath);
    return win32::whilebusy([&] { return ::DeleteFileW(path.c_str()) != 0; }, false) ||
           fail(why, win32::errnoof(::GetLastError()));
}

}  // namespace tavro::platform
