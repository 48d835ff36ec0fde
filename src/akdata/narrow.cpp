#include "akdata/narrow.h"

#include <cstddef>

#include "text/sjis.h"

namespace tavro {

namespace {

// Each table is a run of double-byte characters; a character's position in
// its table decides its half-width output. The literals are stored as
// Shift-JIS, two bytes per character, which the asserts below hold us to.
constexpr char kKana[] =
    "ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char kHiragana[] =
    "をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねの"
    "はひふへほまみむめもやゆよらりるれろわん゛゜";
constexpr char kVoicedKana[] = "ガギグゲゴザジズゼゾダヂヅデド";
constexpr char kVoicedHiragana[] = "がぎぐげござじずぜぞだぢづでど";
constexpr char kLipKana[] = "バビブベボパピプペポ";
constexpr char kLipHiragana[] = "ばびぶべぼぱぴぷぺぽ";
constexpr char kVu[] = "ヴ";
// The full-width forms of blank through tilde, in ASCII order.
constexpr char kAscii[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
constexpr char kPunct[] = "。「」、・";

constexpr std::size_t chars(std::size_t size) { return (size - 1) / 2; }
static_assert(sizeof kKana == 2 * 58 + 1 && sizeof kHiragana == 2 * 58 + 1);
static_assert(sizeof kVoicedKana == 2 * 15 + 1 && sizeof kVoicedHiragana == 2 * 15 + 1);
static_assert(sizeof kLipKana == 2 * 10 + 1 && sizeof kLipHiragana == 2 * 10 + 1);
static_assert(sizeof kVu == 2 + 1);
static_assert(sizeof kAscii == 2 * 95 + 1);
static_assert(sizeof kPunct == 2 * 5 + 1);

constexpr unsigned char kVoicing = 0xDE;      // ﾞ
constexpr unsigned char kSemiVoicing = 0xDF;  // ﾟ

// Position of the character (lead, trail) in the table, or -1.
template <std::size_t N>
int position(const char (&table)[N], char lead, char trail) {
    for (std::size_t k = 0; k < chars(N); ++k) {
        if (table[2 * k] == lead && table[2 * k + 1] == trail) return static_cast<int>(k);
    }
    return -1;
}

template <std::size_t N>
int position(const char (&kana)[N], const char (&hiragana)[N], char lead, char trail) {
    int k = position(kana, lead, trail);
    return k >= 0 ? k : position(hiragana, lead, trail);
}

void put(std::string& out, int byte) { out += static_cast<char>(static_cast<unsigned char>(byte)); }

// Appends the half-width form of one double-byte character; false when it
// has none.
bool halfwidth(std::string& out, char lead, char trail) {
    if (int k = position(kKana, kHiragana, lead, trail); k >= 0) {
        put(out, 0xA6 + k);
        return true;
    }
    if (int k = position(kVoicedKana, kVoicedHiragana, lead, trail); k >= 0) {
        put(out, 0xB6 + k);
        put(out, kVoicing);
        return true;
    }
    if (int k = position(kLipKana, kLipHiragana, lead, trail); k >= 0) {
        put(out, 0xCA + k % 5);
        put(out, k < 5 ? kVoicing : kSemiVoicing);
        return true;
    }
    if (position(kVu, lead, trail) >= 0) {
        put(out, 0xB3);
        put(out, kVoicing);
        return true;
    }
    if (int k = position(kAscii, lead, trail); k >= 0) {
        put(out, 0x20 + k);
        return true;
    }
    if (int k = position(kPunct, lead, trail); k >= 0) {
        put(out, 0xA1 + k);
        return true;
    }
    return false;
}

}  // namespace

std::string narrow(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (!text::isleadbyte(static_cast<unsigned char>(c)) || i + 1 == text.size()) {
            out += c;
            ++i;
            continue;
        }
        char trail = text[i + 1];
        if (!halfwidth(out, c, trail)) {
            out += c;
            out += trail;
        }
        i += 2;
    }
    return out;
}

}  // namespace tavro
