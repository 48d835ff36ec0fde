// Which code a Japanese text is written in: Shift-JIS, UTF-8 or EUC-JP.
// Each code a text is well formed in is read as it would decode, and every
// character counts by how often Japanese text holds its kind (kana and
// common kanji much, rare kanji little, unassigned rows against); the code
// whose reading scores highest wins, Shift-JIS on a tie. The program's own
// code never loses to a text that merely could be something else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::text {

enum class JisCode { ascii, sjis, utf8, eucjp };

// How a text reads in each code; nothing where it is not well formed in it.
struct CodeScores {
    std::optional<int32_t> sjis;
    std::optional<int32_t> utf8;
    std::optional<int32_t> eucjp;
};
CodeScores codescores(std::string_view s);

// The code that reads `s` best; ascii when no byte is above 0x7F. A text
// that is well formed in none of them counts as Shift-JIS (the program's
// own code: its faults are the program's to report).
JisCode bestcode(std::string_view s);

const char* codename(JisCode code);

// EUC-JP to Shift-JIS (CP932), as mail and files of Windows systems hold it
// (eucms.h: one table for every reader of EUC-JP). Nothing when a byte is
// not EUC-JP or names a character CP932 lacks; `bad` is then its offset.
std::optional<std::string> euctosjis(std::string_view euc, std::size_t* bad = nullptr);

// UTF-16 (without its byte-order mark) to UTF-8; nothing at an unpaired
// surrogate or an odd last byte (`bad`: the offset in `utf16`).
enum class ByteOrder { little, big };
std::optional<std::string> utf16toutf8(std::string_view utf16, ByteOrder order, std::size_t* bad = nullptr);

}  // namespace tavro::text
