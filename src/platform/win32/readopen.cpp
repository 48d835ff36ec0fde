#include "platform/readopen.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/filefailure.h"
#include "platform/win32/detail/handle.h"

namespace tavro::platform {

// A directory does not open as a file (EISDIR); a device (CON, NUL, a pipe's
// name) opens and is refused (kNotRegular) before a byte is read, so no
// read ever waits at a console. The descriptor is the C run-time's for the
// handle (win32/handle.h).
Expected<int> openforreading(const std::string& dospath, const HostNames&, uint64_t* size) {
    win32::Handle h = win32::openfile(dospath, GENERIC_READ, OPEN_EXISTING);
    int err = 0;
    if (!h) {
        err = win32::openerrno(dospath);
    } else if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
        err = kNotRegular;
    } else {
        LARGE_INTEGER bytes{};
        if (size && ::GetFileSizeEx(h.get(), &bytes)) *size = static_cast<uint64_t>(bytes.QuadPart);
        const int fd = win32::todescriptor(std::move(h), _O_RDONLY);
        if (fd >= 0) return fd;
        err = errno;
    }
    if (err > 0) errno = err;
    return Failure(dospath, err, "open");
}

// Windows' paths are DOS paths: a found name opens as any other.
Expected<int> openhostforreading(const std::string& hostpath, uint64_t* size) {
    return openforreading(hostpath, {}, size);
}

}  // namespace tavro::platform
