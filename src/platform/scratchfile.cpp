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

Expected<Done> ScratchFile::write(std::string_view text) {
    if (writetextmode(fd_, text, out_)) return Done{};
    return Failure(path_, errno, "write");
}

Expected<Done> ScratchFile::rewrite(std::string_view text) {
    if (!owns_name()) return Failure(path_, ENOENT, "open");
    Expected<Done> done = rewind();
    if (done) done = write(text);
    if (done) done = cut_here();
    return done;
}

}  // namespace tavro::platform
