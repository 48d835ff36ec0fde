// UTF-8 as it reaches the program from today's desks: files written by a
// modern editor, names and arguments on a UTF-8 system. The program's own
// texts stay Shift-JIS; these tests decide what is converted.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::text {

// The length of the well-formed UTF-8 character at s[i], or 0 when none
// starts there: a byte that cannot begin one, a character cut short, an
// overlong form, a surrogate, or a value past U+10FFFF.
std::size_t utf8length(std::string_view s, std::size_t i = 0);

// The code point of one whole, well-formed character, as utf8length found it.
char32_t decodeutf8(std::string_view character);

// Every byte of `s` belongs to a well-formed UTF-8 character.
bool isutf8(std::string_view s);

// No byte of `s` is above 0x7F: the text is the same in every code the
// program meets. (Not "isascii": some C libraries make that a macro.)
bool isallascii(std::string_view s);
// Where the run of ASCII bytes that begins at `from` ends: the place of the
// next byte above 0x7F, or the size. AK data is nearly all ASCII, so the
// readers of its few other bytes go from one to the next so.
std::size_t asciiend(std::string_view s, std::size_t from);

}  // namespace tavro::text
