// ISO-2022-JP as mailers write it, turned into CP932 by arithmetic: a JIS
// row and cell name a Shift-JIS code directly, and the rows that CP932 adds
// to JIS X 0208 (row 13 of the NEC specials, rows 89 to 92 of the
// NEC-selected IBM extensions) follow the same arithmetic, so the text of
// Windows mailers (ISO-2022-JP-MS, CP50220, CP50221, CP50222) comes through
// whole, with no detour through Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mailbox/cp932.h"

namespace tavro::mailbox {

// The Shift-JIS code of JIS row `row` and cell `cell`, each 1 to 94: the
// lead byte from the row (two rows to a lead byte, 0x81-0x9F then
// 0xE0-0xEF), the trail byte from the cell (0x40-0x9E for an odd row, with
// 0x7F left out; 0x9F-0xFC for an even one).
constexpr uint16_t sjiscode(int row, int cell) {
    const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
    const int trail = row % 2 == 1 ? cell + (cell <= 63 ? 0x3F : 0x40) : cell + 0x9E;
    return static_cast<uint16_t>(lead << 8 | trail);
}

// Whether CP932 holds characters in JIS row `row`: rows 1 to 8 and 16 to
// 84 of JIS X 0208, row 13 and rows 89 to 92. A cell of such a row that the
// code page leaves empty is passed on as its code, as a Shift-JIS text may
// hold one too.
constexpr bool cp932row(int row) {
    return (row >= 1 && row <= 8) || row == 13 || (row >= 16 && row <= 84) || (row >= 89 && row <= 92);
}

// `bytes` read as ISO-2022-JP: ASCII (ESC ( B), JIS-Roman (ESC ( J, taken
// as the single bytes of CP932), JIS X 0208 (ESC $ B, ESC $ @) with the
// rows above, half-width katakana (ESC ( I, SO and SI, or bytes 0xA1-0xDF
// as 8-bit JIS has them). Each line with a character CP932 cannot hold (a
// row it has not, a broken byte) becomes an empty line and is counted.
// ISO-2022-JP-2's sets are read too (JIS X 0212, the Greek and Latin-1
// halves after ESC N; Chinese and Korean lines left out), and a line with
// an escape of no known set is left out, so that no text of this family
// goes to the host's converter. (Always a text: the optional stays for the
// callers' sake.)
std::optional<Converted> jistocp932(std::string_view bytes);

}  // namespace tavro::mailbox
