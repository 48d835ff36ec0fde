#include "akdata/narrow.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paramname.h"

namespace tavro {
namespace {

struct NarrowCase {
    const char* what;
    std::string in;
    std::string out;
};

class NarrowTable : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowTable, ConvertsToHalfWidth) {
    const NarrowCase& c = GetParam();
    EXPECT_EQ(narrow(c.in), c.out) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowTable,
    testing::Values(
        NarrowCase{"letters and digits", "ＡＢＣ１２３", "ABC123"},
        NarrowCase{"katakana", "カタカナ", "\xB6\xC0\xB6\xC5"},
        NarrowCase{"hiragana gives the katakana byte", "かたかな", "\xB6\xC0\xB6\xC5"},
        NarrowCase{"first and last of the kana table", "ヲン゛゜", "\xA6\xDD\xDE\xDF"},
        NarrowCase{"small kana", "ァッ", "\xA7\xAF"},
        NarrowCase{"voiced katakana", "ガギ", "\xB6\xDE\xB7\xDE"},
        NarrowCase{"voiced hiragana, last of the table", "ど", "\xC4\xDE"},
        NarrowCase{"b-row", "ばボ", "\xCA\xDE\xCE\xDE"},
        NarrowCase{"p-row", "ぱポ", "\xCA\xDF\xCE\xDF"},
        NarrowCase{"vu", "ヴ", "\xB3\xDE"},
        NarrowCase{"long vowel mark", "ー", "\xB0"},
        NarrowCase{"middle dot", "・", "\xA5"},
        NarrowCase{"punctuation", "。「」、", "\xA1\xA2\xA3\xA4"},
        NarrowCase{"full-width space", "　", " "},
        NarrowCase{"yen sign is the backslash", "￥", "\\"},
        NarrowCase{"quotes", "”’‘", "\"'`"},
        NarrowCase{"overline is the tilde", "￣", "~"},
        NarrowCase{"trail byte 0x5C (ソ)", "ソ", "\xBF"},
        NarrowCase{"kanji unchanged, trail 0x5C kept", "機体表", "機体表"},
        NarrowCase{"kana without half-width form", "ヵヶヮゎヰヱゐゑ", "ヵヶヮゎヰヱゐゑ"},
        NarrowCase{"greek and box drawing", "αΩ─", "αΩ─"},
        NarrowCase{"half-width passes", "AB ｶﾞ9", "AB ｶﾞ9"},
        NarrowCase{"mixed", "ＭＫ－２改", "MK-2改"},
        NarrowCase{"empty", "", ""},
        NarrowCase{"lone trailing lead byte kept", "ＡＢ\x82", "AB\x82"},
        NarrowCase{"lone lead byte 0xE0 kept", std::string("\xE0", 1), std::string("\xE0", 1)}),
    tavro::test::bylabel(&NarrowCase::what));

TEST(Narrow, FullWidthAsciiTableInOrder) {
    std::string ascii;
    // These 95 characters match the full-width text below one for one, so a missing or swapped
    // entry shows as a shift from that place on.
    for (int c = 0x20; c <= 0x7E; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(narrow("　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
                     "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
                     "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣"),
              ascii);
}

TEST(Narrow, KanaTableCoversHalfWidthRange) {
    std::string half;
    // The 58 codes from 0xA6 to 0xDF follow the order of the kana text below, which starts at ヲ
    // and ends with the two voicing marks.
    for (int c = 0xA6; c <= 0xDF; ++c) half += static_cast<char>(c);
    EXPECT_EQ(narrow("ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
                     "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜"),
              half);
}

// Over every double-byte code with lead 0x81-0x84 (symbols, letters, kana):
// the result is never longer than the input and a second pass changes nothing.
TEST(Narrow, NeverLongerAndIdempotent) {
    for (int lead = 0x81; lead <= 0x84; ++lead) {
        // The range includes 0x7F, which is no Shift-JIS trail byte, so the two promises are
        // checked for a malformed pair as well.
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            std::string once = narrow(in);
            ASSERT_LE(once.size(), in.size()) << std::hex << lead << trail;
            // A second pass meets half-width kana bytes, which lie outside the lead byte ranges
            // and so must not be paired with the byte after them.
            ASSERT_EQ(narrow(once), once) << std::hex << lead << trail;
        }
    }
    // Converted, unchanged and already half-width characters stand side by side here, and a lone
    // lead byte ends the text.
    std::string mixed = "ＡＫ「ガンダ・ヴァー」機体 ﾃｽﾄ ぱ\x81";
    EXPECT_EQ(narrow(narrow(mixed)), narrow(mixed));
}

}  // namespace
}  // namespace tavro
