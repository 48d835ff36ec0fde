/*
 * Formats printf-style arguments into a std::string. cformat only gathers its variable arguments;
 * vcformat does the work for both.
 */
#include "text/cformat.h"

#include <cstdarg>
#include <cstdio>

namespace tavro::text {

std::string vcformat(const char* fmt, va_list args) {
    // Most messages and lines fit the first buffer: formatted once.
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs a copy taken beforehand.
    va_copy(again, args);
    char buf[256];
    int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    std::string out;
    // n leaves out the closing zero byte: 255 bytes still fit buf, 256 need the second pass. Zero,
    // or a negative n from a failed conversion, gives an empty text.
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
        out.assign(buf, static_cast<std::size_t>(n));
    } else if (n > 0) {
        // One byte more for the closing zero that vsnprintf writes; it is cut off again below.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::string cformat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vcformat(fmt, args);
    va_end(args);
    return out;
}

}  // namespace tavro::text
