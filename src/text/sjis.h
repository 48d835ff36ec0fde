// Shift-JIS byte handling shared by every scanner of the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::text {

// A byte 0x81-0x9F or 0xE0-0xFC opens a double-byte character; the next byte
// belongs to it, whatever its value (it may be 0x5C or 0x7C).
constexpr bool isleadbyte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool isasciilower(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isasciiupper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isasciidigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Every byte of `s` belongs to a character of the Shift-JIS code page by
// the ranges of its bytes: a single byte 0x00-0x7F or 0xA1-0xDF (half-width
// katakana), or a lead byte followed by a trail byte 0x40-0x7E or 0x80-0xFC.
// Whether the code page assigns the pair is not asked, so a text that is
// Shift-JIS in form never passes for anything else.
bool iscp932(std::string_view s);

// ASCII letters upper-cased byte by byte, trail bytes included: what the
// program does to option texts and definition-file keywords.
std::string upperbytes(std::string_view s);

// ASCII letters upper-cased, double-byte characters left whole: how file
// names are compared and returned by the directory search.
std::string upperchars(std::string_view s);

// Offset of the last single-byte occurrence of c (stepping over double-byte
// characters), or npos.
std::size_t lastsinglebyte(std::string_view s, char c);

// `dir` with a backslash added when it is not empty and does not end in one
// (a double-byte character's 0x5C trail byte is no backslash): a directory
// that file names can be put right after.
std::string withbackslash(std::string_view dir);

}  // namespace tavro::text
