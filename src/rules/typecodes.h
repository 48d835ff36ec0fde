// Weapon type codes and the tests on weapon type sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/settings.h"

namespace tavro {

// The code of the two-byte character at `at` of `text`: lead byte * 256 +
// trail byte, a byte past the end counting as 0 as in a zero-terminated text.
uint16_t typecode(std::string_view text, std::size_t at);

// Sets the bit of one two-byte type character (lead byte * 256 + trail byte)
// in `work`. True when the code is in the table; any other code, the blank
// pair 0x2020 included, changes nothing.
bool typebit(TypeSet& work, uint16_t code);

// The type characters of the bits of `set`, in the order of the table (word
// 1 bit 0 first), each bit once by its own character.
std::string typeletters(const TypeSet& set);

// A meets B: some word of A shares a bit with the same word of B.
bool meets(const TypeSet& a, const TypeSet& b);

// A covers B: every non-zero word of B has all its bits in the same word of A.
bool covers(const TypeSet& a, const TypeSet& b);

// The free slot rule: `work` goes to set1 while set1 is all 0, else to set2.
void storeset(const TypeSet& work, TypeSet& set1, TypeSet& set2);

// From `start`, skips ASCII blanks (0x20 only); the index of the first other
// character, or -1 when that is a line feed or the end of the text.
int skipspace(int start, const std::string& text);

}  // namespace tavro
