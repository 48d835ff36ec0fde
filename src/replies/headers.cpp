/*
 * Checks and cleans the header texts of a reply without any use of GMime. An address is taken
 * unchanged or refused, while a subject is accepted whatever it holds and put in order. Both work
 * on bytes and keep no state.
 */
#include <cctype>

#include "replies/compose.h"

namespace tavro::replies {

bool specialchar(char c) {
    switch (c) {
        case '<': case '>': case '(': case ')': case '[': case ']': case ',': case ';': case ':':
        case '\\': case '"':
            return true;
        default:
            return false;
    }
}

namespace {

// Any case of the two letters, but the colon must follow at once: "Re[2]:" is left in the subject.
bool startsre(std::string_view s) {
    return s.size() >= 3 && (s[0] == 'R' || s[0] == 'r') && (s[1] == 'E' || s[1] == 'e') && s[2] == ':';
}

}  // namespace

std::optional<std::string> safeaddress(std::string_view address) {
    if (address.size() < 3 || address.size() > 254) return std::nullopt;
    // What reads as an encoded word is none in an address, whatever a
    // client might make of it.
    if (address.find("=?") != std::string_view::npos) return std::nullopt;
    // Exactly one "@", with something on both sides: "a@b" passes, "a@" and "a@b@c" do not.
    const std::size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    for (char c : address) {
        if (c <= ' ' || c > '~' || specialchar(c)) return std::nullopt;
    }
    // The domain is held to a narrower set than the local part: "a_b@c" passes, "a@b_c" does not.
    for (char c : address.substr(at + 1)) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return std::nullopt;
    }
    return std::string(address);
}

// Example: "RE: re:  AK", a line break and " data" first gets a blank for the break, then loses
// both prefixes, and ends as "Re: AK data".
std::string replysubject(std::string_view subject) {
    std::string clean;
    for (std::size_t i = 0; i < subject.size(); ++i) {
        const auto c = static_cast<unsigned char>(subject[i]);
        // C0 controls and DEL, and the C1 controls as UTF-8 spells them.
        if (c < 0x20 || c == 0x7F) {
            clean += ' ';
        } else if (c == 0xC2 && i + 1 < subject.size() && static_cast<unsigned char>(subject[i + 1]) < 0xA0) {
            clean += ' ';
            // The control is two bytes long; skipping the second makes one blank of the pair.
            ++i;
        } else {
            clean += static_cast<char>(c);
        }
    }
    std::string_view s = clean;
    for (;;) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        if (!startsre(s)) break;
        s.remove_prefix(3);
    }
    std::string out = "Re: ";
    bool blank = false;
    for (char c : s) {
        if (c == ' ') {
            // A run of blanks is only noted, and written as one blank before the next character,
            // so trailing blanks vanish.
            blank = true;
            continue;
        }
        if (blank && out.size() > 4) out += ' ';
        blank = false;
        out += c;
    }
    // Nothing but the prefix: its blank goes too, and compose() tests for exactly this "Re:".
    if (out.size() == 4) out.pop_back();
    return out;
}

}  // namespace tavro::replies
