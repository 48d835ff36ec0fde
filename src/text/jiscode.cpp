#include "text/jiscode.h"

#include "text/eucms.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::text {

namespace {

// Weights per character, by how much of ordinary Japanese text is of its
// kind. Kana carry most of a sentence and nearly all of a weapon's name;
// the first level of kanji holds the common ones.
constexpr int32_t kKana = 6;
constexpr int32_t kCommon = 4;   // punctuation, full-width letters, first-level kanji
constexpr int32_t kHalfKana = 2;
constexpr int32_t kSymbol = 2;
constexpr int32_t kRare = 1;     // second-level kanji, circled numbers
constexpr int32_t kUnassigned = -6;
constexpr int32_t kUtf8Form = 2;

// A character of the JIS rows by its row (1-94; Shift-JIS reaches 120 with
// its user and IBM rows) and cell.
int32_t rowweight(int row, int cell) {
    if (row == 1) return kCommon;
    if (row == 2) return kSymbol;
    if (row == 3) {
        const bool alnum = (cell >= 16 && cell <= 25) || (cell >= 33 && cell <= 58) || (cell >= 65 && cell <= 90);
        return alnum ? kCommon : kUnassigned;
    }
    if (row == 4) return cell <= 83 ? kKana : kUnassigned;
    if (row == 5) return cell <= 86 ? kKana : kUnassigned;
    if (row >= 6 && row <= 8) return 0;  // Greek, Cyrillic, box lines
    if (row == 13) return kRare;         // circled numbers and units
    if (row >= 16 && row <= 47) return kCommon;
    if (row >= 48 && row <= 84) return kRare;
    if (row >= 89 && row <= 92) return 0;    // IBM kanji in the NEC rows
    if (row >= 115 && row <= 120) return 0;  // IBM kanji
    return kUnassigned;
}

bool iskanaletter(unsigned char c) { return c >= 0xA6 && c <= 0xDD; }

// Half-width katakana: the voiced marks only after a letter; the
// punctuation of the range (｡｢｣､･) counts little, as it is what EUC-JP's
// kana rows look like when read as Shift-JIS.
int32_t halfkana(unsigned char c, unsigned char before) {
    const bool afterletter = iskanaletter(before) || before == 0xB0 || before == 0xDE || before == 0xDF;
    // A voiced mark after a letter that takes it is hardly ever chance.
    const bool voiceable = (before >= 0xB6 && before <= 0xC4) || (before >= 0xCA && before <= 0xCE) || before == 0xB3;
    if (c == 0xDE) return voiceable ? kHalfKana + 2 : iskanaletter(before) ? kHalfKana : -kHalfKana;
    if (c == 0xDF) return before >= 0xCA && before <= 0xCE ? kHalfKana + 2 : -kHalfKana;
    // The long vowel mark and the small letters follow a letter.
    if (c == 0xB0 || (c >= 0xA7 && c <= 0xAF)) return afterletter ? kHalfKana : -kHalfKana;
    if (c <= 0xA5) return 0;
    return kHalfKana;
}

std::optional<int32_t> sjisscore(std::string_view s) {
    int32_t score = 0;
    unsigned char before = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t end = asciiend(s, i); end != i) {
            before = static_cast<unsigned char>(s[end - 1]);
            i = end;
            if (i == s.size()) break;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xA1 && c <= 0xDF) {
            score += halfkana(c, before);
            before = c;
            continue;
        }
        if (!isleadbyte(c) || i + 1 == s.size()) return std::nullopt;
        const auto t = static_cast<unsigned char>(s[++i]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return std::nullopt;
        int row = (c <= 0x9F ? c - 0x81 : c - 0xC1) * 2 + 1;
        int cell = 0;
        if (t >= 0x9F) {
            ++row;
            cell = t - 0x9E;
        } else {
            cell = t - 0x3F - (t >= 0x80 ? 1 : 0);
        }
        score += rowweight(row, cell);
        before = 0;
    }
    return score;
}

bool euccell(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

std::optional<int32_t> eucscore(std::string_view s) {
    int32_t score = 0;
    unsigned char before = 0;  // the last half-width letter, for its voiced mark
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t end = asciiend(s, i); end != i) {
            before = static_cast<unsigned char>(s[end - 1]);
            i = end;
            if (i == s.size()) break;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        auto next = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
        if (c == 0x8E) {  // code set 2: half-width katakana
            if (next(1) < 0xA1 || next(1) > 0xDF) return std::nullopt;
            // Counted as Shift-JIS counts its half-width letters, nothing
            // more: read as Shift-JIS, the pair is a common kanji (8E B5 is
            // 七), and real Shift-JIS must not lose to it.
            score += halfkana(next(1), before);
            before = next(1);
            i += 1;
            continue;
        } else if (c == 0x8F) {  // code set 3: the supplementary kanji
            if (!euccell(next(1)) || !euccell(next(2))) return std::nullopt;
            i += 2;
            before = 0;
        } else if (euccell(c) && euccell(next(1))) {
            score += rowweight(c - 0xA0, next(1) - 0xA0);
            i += 1;
            before = 0;
        } else {
            return std::nullopt;
        }
    }
    return score;
}

int32_t codepointweight(char32_t u) {
    if (u >= 0x3041 && u <= 0x3096) return kKana;
    if (u >= 0x30A1 && u <= 0x30FA) return kKana;
    if (u == 0x30FC) return kKana;  // the long vowel mark
    if (u >= 0x3000 && u <= 0x303F) return kCommon;
    if (u == 0x30FB) return kCommon;
    if (u >= 0x4E00 && u <= 0x9FFF) return 3;  // kanji, both levels
    if (u >= 0xFF01 && u <= 0xFF5E) return kCommon;
    if (u >= 0xFF61 && u <= 0xFF9F) return kHalfKana;
    if ((u >= 0x2000 && u <= 0x206F) || (u >= 0x2190 && u <= 0x21FF) || (u >= 0x25A0 && u <= 0x26FF)) return kSymbol;
    if (u >= 0x2460 && u <= 0x24FF) return kRare;
    if (u >= 0x3200 && u <= 0x33FF) return kRare;
    if ((u >= 0xA0 && u <= 0xFF) || (u >= 0x391 && u <= 0x4FF) || (u >= 0x2500 && u <= 0x257F)) return 0;
    if (u >= 0xF900 && u <= 0xFAFF) return 0;
    if (u >= 0x80 && u <= 0x9F) return kUnassigned;
    if (u >= 0xE000 && u <= 0xF8FF) return kUnassigned;
    return -3;
}

std::optional<int32_t> utf8score(std::string_view s) {
    int32_t score = 0;
    for (std::size_t i = asciiend(s, 0); i < s.size(); i = asciiend(s, i)) {
        const std::size_t n = utf8length(s, i);
        if (n == 0) return std::nullopt;
        // A sequence of lead and continuation bytes seldom arises by chance:
        // each one counts beyond what its character is worth.
        if (n > 1) score += codepointweight(decodeutf8(s.substr(i, n))) + kUtf8Form;
        i += n;
    }
    return score;
}

}  // namespace

CodeScores codescores(std::string_view s) { return CodeScores{sjisscore(s), utf8score(s), eucscore(s)}; }

JisCode bestcode(std::string_view s) {
    if (isallascii(s)) return JisCode::ascii;
    const CodeScores scores = codescores(s);
    JisCode best = JisCode::sjis;
    std::optional<int32_t> top = scores.sjis;
    // Only a reading that beats Shift-JIS's clearly takes the text away.
    constexpr int32_t kMargin = 2;
    auto consider = [&](JisCode code, const std::optional<int32_t>& score) {
        if (score && (!top || *score >= *top + (best == JisCode::sjis ? kMargin : 1))) {
            best = code;
            top = score;
        }
    };
    consider(JisCode::utf8, scores.utf8);
    consider(JisCode::eucjp, scores.eucjp);
    return best;
}

const char* codename(JisCode code) {
    switch (code) {
    case JisCode::ascii:
        return "ASCII";
    case JisCode::sjis:
        return "Shift-JIS";
    case JisCode::utf8:
        return "UTF-8";
    case JisCode::eucjp:
        return "EUC-JP";
    }
    return "";
}

std::optional<std::string> euctosjis(std::string_view euc, std::size_t* bad) { return eucmstocp932(euc, bad); }

std::optional<std::string> utf16toutf8(std::string_view utf16, ByteOrder order, std::size_t* bad) {
    std::string out;
    out.reserve(utf16.size() * 3 / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(utf16[i]);
        const auto b = static_cast<unsigned char>(utf16[i + 1]);
        return order == ByteOrder::big ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    for (std::size_t i = 0; i < utf16.size(); i += 2) {
        auto fail = [&]() -> std::optional<std::string> {
            if (bad) *bad = i;
            return std::nullopt;
        };
        if (i + 1 >= utf16.size()) return fail();
        char32_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF) return fail();
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= utf16.size()) return fail();
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return fail();
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace tavro::text
