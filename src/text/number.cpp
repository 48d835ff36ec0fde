/*
 * Reads a decimal number from the front of a text and has no error result: whatever ends the
 * digits ends the number.
 */
#include "text/number.h"

#include "text/sjis.h"

namespace tavro::text {

int32_t readnumber(std::string_view s) {
    std::size_t i = 0;
    auto isspace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < s.size() && isspace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    uint32_t v = 0;  // unsigned, so that overlong digit runs wrap instead of overflowing
    // "4294967297" wraps to 1 here; "12a" stops at the letter and gives 12.
    for (; i < s.size() && isasciidigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10u + static_cast<uint32_t>(s[i] - '0');
    }
    // Negated while unsigned, so "-2147483648" reaches the lowest value without signed overflow.
    if (negative) v = 0u - v;
    return static_cast<int32_t>(v);
}

}  // namespace tavro::text
