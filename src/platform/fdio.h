// Writing to an open file descriptor.
#pragma once

#include <string_view>

namespace tavro::platform {

// Writes every byte, going on after a signal or a short write; false on an
// error.
bool writeall(int fd, std::string_view bytes);

}  // namespace tavro::platform
