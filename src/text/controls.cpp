/*
 * Finds and rewrites control bytes for display; the test and the rewriting share one predicate, so
 * a text without such bytes comes back unchanged.
 */
#include "text/controls.h"

namespace tavro::text {

namespace {

constexpr bool iscontrol(unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F; }

}  // namespace

bool hascontrols(std::string_view bytes) {
    for (char c : bytes) {
        if (iscontrol(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

std::string visiblecontrols(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (!iscontrol(u)) {
            out.push_back(c);
        } else {
            out.push_back('^');
            // ESC, 0x1B, becomes 0x5B, "["; DEL plus 0x40 would leave ASCII, so it has its own
            // case.
            out.push_back(u == 0x7F ? '?' : static_cast<char>(u + 0x40));
        }
    }
    return out;
}

}  // namespace tavro::text
