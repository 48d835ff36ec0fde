#include "platform/heldconsole.h"

namespace tavro::platform {

int HeldConsole::takekey() {
    strayed_ = true;
    return -1;
}

std::optional<std::string> HeldConsole::takeline() {
    strayed_ = true;
    return std::nullopt;
}

// A warning or an error changes what the real console says and remembers:
// it is said there, when the work is done again.
void HeldConsole::writeerr(std::string_view /*line*/) { strayed_ = true; }

}  // namespace tavro::platform
