#include "mailbox/jis.h"

#include <string>

namespace tavro::mailbox {

namespace {

enum class Set { ascii, kanji, kana };

constexpr char kEsc = '\x1B';
constexpr char kShiftOut = '\x0E';  // half-width katakana until SI
constexpr char kShiftIn = '\x0F';

// The set an escape sequence at `at` (its ESC) names, and its length;
// nothing for a set this reader does not take.
std::optional<std::pair<Set, std::size_t>> designation(std::string_view bytes, std::size_t at) {
    struct Seq {
        std::string_view bytes;
        Set set;
    };
    static constexpr Seq seqs[] = {
        {"\x1B(B", Set::ascii}, {"\x1B(J", Set::ascii}, {"\x1B(H", Set::ascii},
        {"\x1B$B", Set::kanji}, {"\x1B$@", Set::kanji}, {"\x1B(I", Set::kana},
    };
    const std::string_view rest = bytes.substr(at);
    for (const Seq& seq : seqs)
        if (rest.starts_with(seq.bytes)) return std::pair{seq.set, seq.bytes.size()};
    return std::nullopt;
}

bool graphic(unsigned char c) { return c >= 0x21 && c <= 0x7E; }

}  // namespace

std::optional<Converted> jistocp932(std::string_view bytes) {
    Converted out;
    std::string line;
    bool bad = false;
    Set set = Set::ascii;
    bool shifted = false;
    auto endline = [&](bool lf) {
        if (bad) {
            ++out.leftout;
            out.text += '\n';
        } else {
            out.text += line;
            if (lf) out.text += '\n';
        }
        line.clear();
        bad = false;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        const auto c = static_cast<unsigned char>(ch);
        if (ch == kEsc) {
            if (bytes.substr(i).starts_with("\x1B&@")) {  // JIS X 0208-1990 announced: its ESC $ B follows
                i += 2;
                continue;
            }
            std::optional<std::pair<Set, std::size_t>> to = designation(bytes, i);
            if (!to) return std::nullopt;
            set = to->first;
            i += to->second - 1;
            continue;
        }
        if (ch == kShiftOut || ch == kShiftIn) {
            shifted = ch == kShiftOut;
            continue;
        }
        if (ch == '\n') {
            endline(true);
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) {  // 8-bit JIS: the katakana byte itself
            line += ch;
        } else if (c >= 0x80) {
            bad = true;
        } else if (!graphic(c)) {
            line += ch;  // blanks and controls in every set
        } else if (shifted || set == Set::kana) {
            if (c <= 0x5F) {
                line += static_cast<char>(c + 0x80);
            } else {
                bad = true;
            }
        } else if (set == Set::kanji) {
            const auto c2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (!graphic(c2)) {
                bad = true;  // half a character: the next byte is read on its own
                continue;
            }
            ++i;
            const int row = c - 0x20;
            if (!cp932row(row)) {
                bad = true;
                continue;
            }
            const uint16_t code = sjiscode(row, c2 - 0x20);
            line += static_cast<char>(code >> 8);
            line += static_cast<char>(code & 0xFF);
        } else {
            line += ch;
        }
    }
    if (!line.empty() || bad) endline(false);
    return out;
}

}  // namespace tavro::mailbox
