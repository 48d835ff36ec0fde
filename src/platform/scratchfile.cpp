// The host-independent part of a scratch file: its ownership of the
// descriptor and its text-mode writing.
#include <cerrno>

#include "platform/fdio.h"
#include "platform/scratchfile.h"

namespace tavro::platform {

ScratchFile::ScratchFile(int fd, std::string path, std::string host, Unfinished unfinished)
    : fd_(fd), path_(std::move(path)), host_(std::move(host)), unfinished_(std::move(unfinished)) {}

ScratchFile::ScratchFile(ScratchFile&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      host_(std::move(other.host_)),
      out_(std::move(other.out_)),
      unfinished_(std::move(other.unfinished_)) {
    other.fd_ = -1;
}

bool ScratchFile::write(std::string_view text, int* why) {
    if (writetextmode(fd_, text, out_)) return true;
    if (why) *why = errno;
    return false;
}

bool ScratchFile::rewrite(std::string_view text, int* why) {
    if (!owns_name()) {
        if (why) *why = ENOENT;
        return false;
    }
    return rewind(why) && write(text, why) && cut_here(why);
}

}  // namespace tavro::platform
