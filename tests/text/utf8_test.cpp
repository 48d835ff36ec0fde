/*
 * Pins down which byte strings count as well-formed UTF-8, as plain ASCII and as Shift-JIS text,
 * and which code point a UTF-8 character decodes to. The cases are tables of labelled byte strings
 * run through loops, with the label or the bytes printed on a failure. Japanese in a plain literal
 * stands for Shift-JIS bytes here, while UTF-8 input comes from hex escapes or from u8 literals
 * passed through utf8(), so the two spellings of one word are different inputs.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/utf8text.h"
#include "text/sjis.h"

namespace tavro::text {
namespace {

using test::utf8;

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::size_t length;  // of the character at the start; 0: none
};

TEST(Utf8Length, WellFormedCharactersOnly) {
    const Utf8Case cases[] = {
        {"ASCII", "A", 1},
        {"two bytes", utf8(u8"\u00E9"), 2},
        {"three bytes", utf8(u8"ラ"), 3},
        {"four bytes", utf8(u8"\U0001F600"), 4},
        {"highest value", "\xF4\x8F\xBF\xBF", 4},
        {"a continuation byte alone", "\x80", 0},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong two bytes, C1", "\xC1\xBF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"a surrogate", "\xED\xA0\x80", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"no such lead byte", "\xF8\x88\x80\x80\x80", 0},
        {"cut short", "\xE3\x83", 0},
        {"a second byte that is ASCII", "\xE3\x41\x41", 0},
        {"a third byte that is ASCII", "\xE3\x83\x41", 0},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(utf8length(c.bytes), c.length) << c.what;
        // Each case is one character or a malformed one, so the whole text is valid exactly when
        // the length covers all its bytes: E3 41 41 has length 0 against 3 bytes and must be
        // refused.
        EXPECT_EQ(isutf8(c.bytes), c.length == c.bytes.size()) << c.what;
    }
    // The second argument is a byte offset: 2 skips "ab" and lands on the three bytes of ナ.
    EXPECT_EQ(utf8length("ab" + utf8(u8"ナ"), 2), 3u);
    EXPECT_EQ(utf8length("ab", 2), 0u);  // past the end
}

TEST(DecodeUtf8, CodePointsOfWholeCharacters) {
    struct Case {
        std::string bytes;
        char32_t code;
    };
    const Case cases[] = {
        {"A", U'A'},
        {"\xC2\xA5", U'\u00A5'},
        {"\xE3\x80\x9C", U'\u301C'},
        {"\xEF\xBF\xBD", U'\uFFFD'},
        {"\xE0\xA0\x80", U'\u0800'},
        {"\xED\x9F\xBF", U'\uD7FF'},
        {"\xF0\x9F\x98\x80", U'\U0001F600'},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
    };
    for (const Case& c : cases) {
        // Decoding is tried only on one whole character, so a wrong length stops the test before
        // decodeutf8 is called.
        ASSERT_EQ(utf8length(c.bytes), c.bytes.size()) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decodeutf8(c.bytes), c.code) << testing::PrintToString(c.bytes);
    }
}

TEST(IsUtf8, WholeTexts) {
    EXPECT_TRUE(isutf8(""));
    EXPECT_TRUE(isutf8(utf8(u8"-ビームライフル\nMAX 5000\n")));
    EXPECT_FALSE(isutf8("-ビームライフル\n"));  // the Shift-JIS bytes
    EXPECT_FALSE(isutf8(utf8(u8"ナギ") + "\xE3"));
    EXPECT_TRUE(isallascii("MAX 5000\r\n\x1A"));
    EXPECT_FALSE(isallascii(utf8(u8"ナ")));
    EXPECT_FALSE(isallascii("\xB1"));  // a half-width katakana byte
}

struct Cp932Case {
    const char* what;
    std::string bytes;
    bool cp932;
};

// Only byte ranges count, not whether a character is assigned: 85 40 passes, while 81 7F fails on
// its trail byte.
TEST(IsCp932, ByTheRangesOfItsBytes) {
    const Cp932Case cases[] = {
        {"ASCII and controls", "MAX 5000\n\t\x1B", true},
        {"double-byte characters", "機体価値", true},
        {"half-width katakana", "ｵﾌﾟｼｮﾝ", true},
        {"trail bytes 0x40, 0x7E, 0x80, 0xFC", "\x81\x40\x81\x7E\x81\x80\x81\xFC", true},
        {"a pair the code page leaves unassigned", "\x85\x40", true},
        {"0x80 alone", "\x80", false},
        {"0xA0 alone", "\xA0", false},
        {"0xFD", "\xFD", false},
        {"trail byte 0x7F", "\x81\x7F", false},
        {"trail byte 0x3F", "\x81\x3F", false},
        {"trail byte 0xFD", "\x81\xFD", false},
        {"a lead byte at the end", "機\x8B", false},
        {"UTF-8 of a katakana word", utf8(u8"ソード"), false},
    };
    for (const Cp932Case& c : cases) EXPECT_EQ(iscp932(c.bytes), c.cp932) << c.what;
}

}  // namespace
}  // namespace tavro::text
