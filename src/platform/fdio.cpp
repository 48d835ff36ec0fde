// Text-mode writing, the same on every host.
#include "platform/fdio.h"

namespace tavro::platform {

std::string_view textmode(std::string_view text, std::string& scratch) {
    scratch.clear();
    scratch.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') scratch.push_back('\r');
        scratch.push_back(c);
    }
    return scratch;
}

bool writetextmode(int fd, std::string_view text, std::string& scratch) {
    return writeall(fd, textmode(text, scratch));
}

}  // namespace tavro::platform
