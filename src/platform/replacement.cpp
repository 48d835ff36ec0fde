// The host-independent part of a replacement file: its ownership of the
// new file's descriptor and its text-mode writing.
#include "platform/fdio.h"
#include "platform/replacefile.h"

namespace tavro::platform {

ReplacementFile::ReplacementFile(int fd, std::string target, std::string temp)
    : fd_(fd), target_(std::move(target)), temp_(std::move(temp)) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(other.fd_), target_(std::move(other.target_)), temp_(std::move(other.temp_)) {
    other.fd_ = -1;
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::write(std::string_view text) {
    if (fd_ < 0) return false;
    return writetextmode(fd_, text, out_);
}

}  // namespace tavro::platform
