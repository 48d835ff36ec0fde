#include "mailbox/jis.h"

#include <string>

#include "platform/unicode.h"
#include "text/eucms.h"

namespace tavro::mailbox {

namespace {

// ISO-2022-JP-2 adds JIS X 0212 (its kanji that CP932 holds are those of
// the IBM extensions) and, as single characters after ESC N, the upper
// halves of ISO 8859-1 and ISO 8859-7 (Greek, which CP932 holds).
// Its Chinese and Korean sets hold nothing a Japanese tournament's mail
// needs: their characters are lines left out.
enum class Set { ascii, kanji, kana, supplement, foreign };
enum class Upper { none, latin1, greek };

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
        {"\x1B$(D", Set::supplement}, {"\x1B$A", Set::foreign}, {"\x1B$(C", Set::foreign},
    };
    const std::string_view rest = bytes.substr(at);
    for (const Seq& seq : seqs)
        if (rest.starts_with(seq.bytes)) return std::pair{seq.set, seq.bytes.size()};
    return std::nullopt;
}

bool graphic(unsigned char c) { return c >= 0x21 && c <= 0x7E; }

// The character of the upper half's byte `c` (0xA0-0xFF) in CP932, or
// nothing: ISO 8859-1's bytes are their code points, ISO 8859-7's letters
// lie 0x2D0 above theirs.
std::optional<std::string> upperchar(Upper upper, unsigned char c) {
    char32_t u = 0;
    if (upper == Upper::latin1) {
        u = c;
    } else if (upper == Upper::greek && c >= 0xB8 && c <= 0xFE && c != 0xD2 && c != 0xBB && c != 0xBD) {
        u = c + 0x2D0;
    } else {
        return std::nullopt;
    }
    std::string utf8;
    if (u < 0x800) {
        utf8 += static_cast<char>(0xC0 | (u >> 6));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
    return platform::utf8tocp932whole(utf8);
}

}  // namespace

std::optional<Converted> jistocp932(std::string_view bytes) {
    Converted out;
    std::string line;
    bool bad = false;
    Set set = Set::ascii;
    Upper upper = Upper::none;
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
            const std::string_view rest = bytes.substr(i);
            if (rest.starts_with("\x1B.A") || rest.starts_with("\x1B.F")) {  // an upper half as G2
                upper = rest[2] == 'A' ? Upper::latin1 : Upper::greek;
                i += 2;
                continue;
            }
            if (rest.starts_with("\x1BN")) {  // one character of G2
                const auto g2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
                if (std::optional<std::string> one = upperchar(upper, static_cast<unsigned char>(g2 | 0x80))) {
                    line += *one;
                } else {
                    bad = true;
                }
                i += 2;
                continue;
            }
            std::optional<std::pair<Set, std::size_t>> to = designation(bytes, i);
            if (!to) {
                // An escape of no set this reader knows (JIS X 0213, a stray
                // ESC): its line is left out, the same on every host, and the
                // set in force stays.
                bad = true;
                continue;
            }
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
        } else if (set == Set::foreign) {
            bad = true;
            ++i;  // its characters are two bytes each
        } else if (set == Set::supplement) {
            const auto c2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (!graphic(c2)) {
                bad = true;
                continue;
            }
            ++i;
            const std::string euc{'\x8F', static_cast<char>(c | 0x80), static_cast<char>(c2 | 0x80)};
            if (std::optional<std::string> code = text::eucmstocp932(euc)) {
                line += *code;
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
