#include "platform/files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/fdio.h"
#include "platform/filefailure.h"
#include "platform/readopen.h"
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"
#include "platform/win32/detail/handle.h"

// Names need no HostNames here: Windows takes every name as UTF-16, which
// the program's Shift-JIS names become through code page 932 whatever the
// console shows.
namespace tavro::platform {

namespace {

// The failure of `step`, its reason also in errno where it is an errno value.
Failure fail(const std::string& dospath, int reason, std::string_view step) {
    if (reason > 0) errno = reason;
    return Failure(dospath, reason, step);
}

// Why a name that is there cannot be written as a file, or 0.
int refusal(const win32::Kind& kind, Links links) {
    if (kind.link() && links == Links::refuse) return kLinkRefused;
    if (!kind.disk) return kNotRegular;
    return kind.directory() ? EISDIR : 0;
}

// The file opened for writing as a text is written, or the failure when it
// cannot be or is no file.
Expected<win32::Handle> opentext(const std::string& dospath, Links links) {
    // A name known to be something else than a file is not opened at all.
    if (std::optional<win32::Kind> kind = win32::kindof(dospath, links == Links::follow)) {
        if (int reason = refusal(*kind, links)) return fail(dospath, reason, "open");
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
    return fail(dospath, reason, "open");
}

Expected<Done> puttext(const std::string& dospath, std::string_view text, Links links) {
    Expected<win32::Handle> h = opentext(dospath, links);
    if (!h) return h.failure();
    std::string out;
    if (!win32::writeall(h->get(), textmode(text, out))) return fail(dospath, win32::errnoof(::GetLastError()), "write");
    if (!h->close()) return fail(dospath, win32::errnoof(::GetLastError()), "write");
    return Done{};
}

}  // namespace

Expected<std::string> readbinary(const std::string& dospath, const HostNames& names, std::size_t limit) {
    uint64_t size = 0;
    const Expected<int> fd = openforreading(dospath, names, &size);
    if (!fd) return fd.failure();
    std::optional<std::string> data;
    if (size <= limit) data = win32::readall(win32::handleof(*fd));
    const DWORD error = ::GetLastError();
    ::_close(*fd);
    if (size > limit || (data && data->size() > limit)) return fail(dospath, kTooLarge, "read");
    if (!data) return fail(dospath, win32::errnoof(error), "read");
    return std::move(*data);
}

// Windows' paths are DOS paths: a found name opens as any other.
Expected<std::string> readhostfile(const std::string& hostpath, std::size_t limit, std::optional<DosStamp>* stamp) {
    Expected<std::string> data = readbinary(hostpath, {}, limit);
    if (data && stamp) *stamp = getstamp(hostpath, {});
    return data;
}

Expected<int> openappend(const std::string& dospath, Links links, const HostNames&) {
    Expected<win32::Handle> h = opentext(dospath, links);
    if (!h) return h.failure();
    const int fd = win32::todescriptor(std::move(*h), _O_WRONLY);
    if (fd < 0) return Failure(dospath, errno, "open");
    return fd;
}

bool canread(const std::string& dospath, const HostNames& names) {
    const Expected<int> fd = openforreading(dospath, names);
    if (!fd) return false;
    ::_close(*fd);
    return true;
}

Expected<Done> appendtext(const std::string& dospath, std::string_view text, Links links, const HostNames&) {
    return puttext(dospath, text, links);
}

// A file another program has open for a moment is waited for.
Expected<Done> removefile(const std::string& dospath, const HostNames&) {
    const std::wstring path = win32::widepath(dospath);
    if (win32::whilebusy([&] { return ::DeleteFileW(path.c_str()) != 0; }, false)) return Done{};
    return fail(dospath, win32::errnoof(::GetLastError()), "remove");
}

}  // namespace tavro::platform
