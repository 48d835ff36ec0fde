/*
 * Walks bytes as UTF-8, one character at a time. utf8length does the judging and answers with a
 * byte count; isutf8 advances by that count and gives up at the first 0, while decodeutf8 checks
 * nothing and relies on a character already measured that way. asciiend is a separate, quicker
 * scan for plain bytes, and isallascii holds when that run reaches the end.
 */
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavro::text {

std::size_t utf8length(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // The second byte's range rules out overlong forms, surrogates and
    // values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which index up to s[i + n - 1]. Subtracting cannot wrap,
    // since i < s.size() here.
    if (s.size() - i < n) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return n;
}

char32_t decodeutf8(std::string_view character) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The length picks the mask that strips the lead byte's marker bits, so the view must hold 1
    // to 4 bytes. E3 81 82 gives 0x3, then 0xC1, then 0x3042.
    char32_t c = static_cast<unsigned char>(character[0]) & kLeadBits[character.size()];
    for (std::size_t i = 1; i < character.size(); ++i) c = c << 6 | (static_cast<unsigned char>(character[i]) & 0x3F);
    return c;
}

bool isutf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool isallascii(std::string_view s) { return asciiend(s, 0) == s.size(); }

std::size_t asciiend(std::string_view s, std::size_t from) {
    std::size_t i = from;
    // Eight bytes at a time: any of their high bits set ends the run there.
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace tavro::text
