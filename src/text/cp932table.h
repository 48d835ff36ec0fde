// The characters on which the hosts' CP932 tables disagree. Converting
// between CP932 and Unicode goes through the host's table everywhere else,
// and through these rules first, so a text converts to the same bytes on
// every system the program runs on.
#pragma once

#include <optional>
#include <string>

namespace tavro::text {

// A single byte that is no character in CP932: 0x80, 0xA0 and 0xFD-0xFF.
// One host's table gives them private-use or control characters, the other
// none; here they are none everywhere.
constexpr bool isnocharbyte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// The CP932 bytes of a Unicode character where the hosts disagree: the JIS
// forms of characters whose CP932 form is another code point (WAVE DASH for
// the full-width tilde 0x8160, YEN SIGN for 0x5C, ...) take that code, and the
// code points that one host keeps for the no-character bytes take none (an
// empty text). Nothing for every other character: the host's table decides.
std::optional<std::string> cp932override(char32_t c);

}  // namespace tavro::text
