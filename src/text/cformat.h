// printf-style formatting into a byte string: the program's messages and
// list lines are C format strings whose widths count bytes.
#pragma once

#include <cstdarg>
#include <string>

namespace tavro::text {

std::string cformat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vcformat(const char* fmt, va_list args);

}  // namespace tavro::text
