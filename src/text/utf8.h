// Reading UTF-8, for the texts that come from outside in UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::text {

// The length of the UTF-8 sequence at the start of `s`, or 0 when it is not
// a whole, well-formed one.
std::size_t utf8length(std::string_view s);

// The code point of one whole, well-formed sequence (as utf8length found it).
char32_t decodeutf8(std::string_view sequence);

}  // namespace tavro::text
