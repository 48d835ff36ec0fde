// Text-mode writing, the same on every host.
#include "platform/fdio.h"

namespace tavro::platform {

std::string_view textmode(std::string_view text, std::string& scratch) {
    scratch.clear();
    scratch.reserve(text.size() + text.size() / 16);
    // A line at a time: an AK's lines are some tens of bytes each.
    for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
        scratch.append(text.data(), lf).append("\r\n");
    }
    scratch.append(text);
    return scratch;
}

bool writetextmode(int fd, std::string_view text, std::string& scratch) {
    return writeall(fd, textmode(text, scratch));
}

}  // namespace tavro::platform
