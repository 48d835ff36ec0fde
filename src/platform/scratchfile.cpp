// The host-independent part of a scratch file: its ownership of the
// descriptor and its text-mode writing.
#include <algorithm>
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
      size_(other.size_),
      text_(other.text_),
      unfinished_(std::move(other.unfinished_)),
      id_(other.id_) {
    other.fd_ = -1;
}

Expected<Done> ScratchFile::write(std::string_view text) {
    const std::string_view bytes = textmode(text, out_);
    if (!writeall(fd_, bytes)) return Failure(path_, errno, "write");
    size_ += bytes.size();
    text_ = size_;
    return Done{};
}

Expected<Done> ScratchFile::rewrite(std::string_view text, ReadBy readby) {
    if (readby == ReadBy::name && !owns_name()) return Failure(path_, ENOENT, "open");
    const std::string_view bytes = textmode(text, out_);
    if (Expected<Done> done = overwrite(bytes); !done) return done;
    text_ = bytes.size();
    // A text no shorter than the old one covers it all; one read back
    // through the descriptor is read no further than its end.
    if (bytes.size() >= size_ || readby == ReadBy::descriptor) {
        size_ = std::max(size_, bytes.size());
        return Done{};
    }
    Expected<Done> cut = cut_at(bytes.size());
    if (cut) size_ = bytes.size();
    return cut;
}

Expected<std::string> ScratchFile::readback() const {
    std::string bytes;
    if (!readat(fd_, 0, text_, bytes)) return Failure(path_, errno, "read");
    return bytes;
}

}  // namespace tavro::platform
