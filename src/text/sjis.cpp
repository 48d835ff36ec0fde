/*
 * Checks, upper-cases and searches Shift-JIS texts. Except in upperbytes, the scans must start at
 * the front of the text, because only the bytes before it tell whether a byte is a trail byte.
 */
#include "text/sjis.h"

namespace tavro::text {

bool iscp932(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (isleadbyte(c)) {
            // A lead byte at the very end has no trail byte, so the text is refused before
            // anything past it is read.
            if (++i == s.size()) return false;
            const auto t = static_cast<unsigned char>(s[i]);
            if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
        } else if (c >= 0x80 && (c < 0xA1 || c > 0xDF)) {
            return false;
        }
    }
    return true;
}

std::string upperbytes(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        if (isasciilower(static_cast<unsigned char>(ch))) ch = static_cast<char>(ch - 0x20);
    }
    return out;
}

std::string upperchars(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (isleadbyte(c)) {
            // The trail byte may lie in 0x61-0x7A; upper-casing it would turn the pair into
            // another character.
            ++i;
        } else if (isasciilower(c)) {
            out[i] = static_cast<char>(c - 0x20);
        }
    }
    return out;
}

std::size_t lastsinglebyte(std::string_view s, char c) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isleadbyte(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (s[i] == c) {
            found = i;
        }
    }
    return found;
}

std::string withbackslash(std::string_view dir) {
    std::string out(dir);
    // A directory ending in the pair 0x83 0x5C still gets its backslash, since the search steps
    // over that 0x5C. An empty one stays empty, so that no root path comes of it.
    if (!out.empty() && lastsinglebyte(out, '\\') != out.size() - 1) out += '\\';
    return out;
}

}  // namespace tavro::text
