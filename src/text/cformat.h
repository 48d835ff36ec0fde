// printf-style formatting into a byte string: the program's messages and
// list lines are C format strings whose widths count bytes.
#pragma once

#include <cstdarg>
#include <string>

// The compiler checks every format against its arguments. The Windows
// compiler takes "printf" for the system's own printf, which lacks C99's
// sizes (%zu); the C library there formats as C99 says, which gnu_printf
// names.
#ifdef __MINGW32__
#define TAVRO_PRINTF_FORMAT(fmt, first) __attribute__((format(gnu_printf, fmt, first)))
#else
#define TAVRO_PRINTF_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#endif

namespace tavro::text {

std::string cformat(const char* fmt, ...) TAVRO_PRINTF_FORMAT(1, 2);
std::string vcformat(const char* fmt, va_list args);

}  // namespace tavro::text
