/*
 * Converts EUC-JP character by character: the lead byte picks the form, the form gives a CP932
 * code, and a character without one discards the whole output.
 */
#include "text/eucms.h"

#include <cstdint>

namespace tavro::text {

namespace {

#include "text/eucms.inc"

constexpr bool iscell(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

// The CP932 code of a row and cell byte pair of `set`, 0 for none.
uint16_t codeof(const uint16_t* set, unsigned char row, unsigned char cell) {
    // Rows of 94 cells: A4 A2 is entry 3 * 94 + 1 = 283. Both bytes must have passed iscell, or
    // the index is wrong.
    return set[(row - 0xA1) * 94 + (cell - 0xA1)];
}

}  // namespace

std::optional<std::string> eucmstocp932(std::string_view euc, std::size_t* bad) {
    std::string out;
    out.reserve(euc.size());
    auto fail = [&](std::size_t at) -> std::optional<std::string> {
        if (bad) *bad = at;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < euc.size();) {
        const auto c = static_cast<unsigned char>(euc[i]);
        // Gives 0 past the end, which no range test below accepts, so a cut-off character fails
        // like a malformed one.
        const auto at = [&](std::size_t k) { return i + k < euc.size() ? static_cast<unsigned char>(euc[i + k]) : 0; };
        if (c < 0x80) {
            out += static_cast<char>(c);
            i += 1;
            continue;
        }
        uint16_t code = 0;
        std::size_t length = 0;
        if (c == 0x8E && at(1) >= 0xA1 && at(1) <= 0xDF) {
            code = at(1);
            length = 2;
        } else if (c == 0x8F && iscell(at(1)) && iscell(at(2))) {
            code = codeof(kSet3, at(1), at(2));
            length = 3;
        } else if (iscell(c) && iscell(at(1))) {
            code = codeof(kSet1, c, at(1));
            length = 2;
        }
        // Still 0 when no form matched or the table has no entry; `i` has not moved, so the lead
        // byte's offset is reported.
        if (code == 0) return fail(i);
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        i += length;
    }
    return out;
}

}  // namespace tavro::text
