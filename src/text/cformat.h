// printf-style formatting into a byte string: the program's messages and
// list lines are C format strings whose widths count bytes.
#pragma once

#include <string>

namespace tavro::text {

std::string cformat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavro::text
