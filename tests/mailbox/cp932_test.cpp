// Mail text in the character sets Japanese mail arrives in, turned into
// Shift-JIS (CP932); the narrow literals of this file are CP932.
#include "mailbox/cp932.h"

#include <gtest/gtest.h>

#include "support/paramname.h"

namespace tavro::mailbox {
namespace {

struct Case {
    const char* what;
    std::string bytes;
    std::string charset;
    std::string cp932;
    int leftout;
};

class Charsets : public ::testing::TestWithParam<Case> {};

TEST_P(Charsets, BecomeCp932) {
    const Case& c = GetParam();
    Cp932 cp932;
    Converted out = cp932.text(c.bytes, c.charset);
    EXPECT_TRUE(out.readable);
    EXPECT_EQ(out.text, c.cp932);
    EXPECT_EQ(out.leftout, c.leftout);
}

INSTANTIATE_TEST_SUITE_P(
    Mail, Charsets,
    ::testing::Values(
        Case{"iso-2022-jp", "\x1B$B%1%$\x1B(B,12\n", "ISO-2022-JP", "ケイ,12\n", 0},
        // half-width kana, which mailers put into ISO-2022-JP
        Case{"jis kana", "\x1B(I12\x1B(B\n", "iso-2022-jp", "ｱｲ\n", 0},
        Case{"utf-8", "\xE3\x82\xB1\xE3\x82\xA4 \xEF\xBC\xAD\xEF\xBC\xA4\xEF\xBC\x92\n", "utf-8", "ケイ ＭＤ２\n", 0},
        // the wave dash of other systems is Shift-JIS's
        Case{"utf-8 wave dash", "\xE3\x80\x9C\n", "UTF-8", "〜\n", 0},
        Case{"euc-jp", "\xA5\xB1\xA5\xA4\n", "EUC-JP", "ケイ\n", 0},
        // the NEC row's ① as Windows writes EUC-JP: a vendor character that
        // plain EUC-JP has not
        Case{"euc-jp vendor", "\xAD\xA1\n", "EUC-JP", "\x87\x40\n", 0},
        // the vendor characters of CP932 stay as they are under every name
        // of Shift-JIS
        Case{"shift_jis", "\x87\x40\x83\x50\n", "Shift_JIS", "\x87\x40\x83\x50\n", 0},
        Case{"windows-31j", "\x87\x40\n", "Windows-31J", "\x87\x40\n", 0},
        // no character set named: JIS by its escapes, UTF-8 when valid,
        // else Shift-JIS as it is
        Case{"undeclared jis", "\x1B$B%1%$\x1B(B\n", "", "ケイ\n", 0},
        Case{"us-ascii jis", "\x1B$B%1%$\x1B(B\n", "us-ascii", "ケイ\n", 0},
        Case{"undeclared utf-8", "\xE3\x82\xB1\n", "", "ケ\n", 0},
        Case{"undeclared sjis", "\x83\x50\x83\x43\n", "", "ケイ\n", 0},
        // DOS text: CR dropped, a Ctrl-Z ends it
        Case{"crlf", "12\r\n34\r\n\x1A" "56\r\n", "utf-8", "12\n34\n", 0},
        // a line with a character CP932 has not is an empty line
        Case{"emoji", "a\n\xF0\x9F\x98\x80" "b\nc\n", "utf-8", "a\n\nc\n", 1},
        Case{"emoji on the last line", "a\nb\xF0\x9F\x98\x80", "utf-8", "a\n\n", 1},
        Case{"bad utf-8", "\xFF\xFE\nok\n", "utf-8", "\nok\n", 1},
        // ISO-2022-JP-2 where CP932 holds it (Greek here), not elsewhere
        // (Hangul)
        Case{"iso-2022-jp-2", "\x1B.F\x1BNa\n\x1B$(C0!\x1B(B\nok\n", "iso-2022-jp-2", "α\n\nok\n", 1},
        // The characters on which the hosts' converters disagree (glibc's,
        // and GLib's over the code pages of Windows), found by converting
        // every code point of UTF-8 and every code of EUC-JP on both: each
        // becomes what the program's own tables give, on both hosts.
        // The code points that one host keeps for CP932's no-character
        // bytes (0x80, 0xA0, 0xFD-0xFF) have no code: their line is left out.
        Case{"utf-8 U+0080", "ok\n\xC2\x80\n", "UTF-8", "ok\n\n", 1},
        Case{"utf-8 U+F8F0", "\xEF\xA3\xB0\n", "UTF-8", "\n", 1},
        Case{"utf-8 U+F8F1", "\xEF\xA3\xB1\n", "UTF-8", "\n", 1},
        Case{"utf-8 U+F8F2", "\xEF\xA3\xB2\n", "UTF-8", "\n", 1},
        Case{"utf-8 U+F8F3", "\xEF\xA3\xB3\n", "UTF-8", "\n", 1},
        // EUC-JP as Microsoft extends it: the NEC row 13 (① ㈱) and the IBM
        // extensions in the JIS X 0212 plane are CP932's characters.
        Case{"euc-jp circled one", "\xAD\xA1\n", "EUC-JP", "①\n", 0},
        Case{"euc-jp parenthesised kabushiki", "\xAD\xEA\n", "EUC-JP", "㈱\n", 0},
        Case{"euc-jp ibm small roman one", "\x8F\xF3\xF3\n", "EUC-JP", "ⅰ\n", 0},
        Case{"euc-jp ibm kanji", "\x8F\xB0\xA9\n", "EUC-JP", "\xFA\x68\n", 0},
        Case{"euc-jp fullwidth tilde of jis x 0212", "\x8F\xA2\xB7\n", "EUC-JP", "〜\n", 0},
        // A code of no character is none, not a middle dot.
        Case{"euc-jp unassigned", "ok\n\xA2\xAF\n", "EUC-JP", "ok\n\n", 1},
        // the same sets under the label ISO-2022-JP: read as ISO-2022-JP-2
        Case{"iso-2022-jp with jp-2 sets", "\x1B$B%1\x1B(B\n\x1B$(C0!\x1B(B\n", "iso-2022-jp", "ケ\n\n", 1},
        // the extensions of CP932 under every name of ISO-2022-JP: NEC row
        // 13 (①, ㈱, №) and the NEC-selected IBM rows (髙 in row 92)
        Case{"jis nec row 13", "\x1B$B-!-j-b\x1B(B\n", "ISO-2022-JP", "①㈱№\n", 0},
        Case{"jis ibm rows", "\x1B$B|b\x1B(B\n", "iso-2022-jp", "\xEE\xE0\n", 0},
        Case{"iso-2022-jp-ms", "\x1B$B-!\x1B(I1\x1B(B\n", "ISO-2022-JP-MS", "①ｱ\n", 0},
        Case{"cp50220", "\x1B$B-!\x1B(B\n", "CP50220", "①\n", 0},
        Case{"cp50221", "\x1B(I12\x1B(B\n", "cp50221", "ｱｲ\n", 0},
        // CP50222's kana: SO and SI
        Case{"cp50222", "\x1B(J\x0E" "12\x0F\x1B(B\n", "CP50222", "ｱｲ\n", 0},
        // JIS X 0212 is read by ISO-2022-JP-2's converter: of its kanji
        // CP932 holds those of the IBM rows (丨), not others (丂)
        Case{"jis x 0212", "\x1B$(D0)\x1B(B\n\x1B$(D0!\x1B(B\nb\n", "iso-2022-jp", "\xFA\x68\n\nb\n", 1},
        // a row CP932 has not: the line left out
        Case{"jis row 9", "\x1B$B)!\x1B(B\nb\n", "iso-2022-jp", "\nb\n", 1},
        // a UTF-8 byte order mark is no character of the text
        Case{"utf-8 bom", "\xEF\xBB\xBF" "1,2\n", "", "1,2\n", 0},
        Case{"utf-8 bom declared", "\xEF\xBB\xBF\xE3\x82\xB1\n", "utf-8", "ケ\n", 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return test::paramname(info.param.what); });

TEST(Charsets, UnknownCharacterSetIsUnreadableUnlessItReadsWithoutALabel) {
    Cp932 cp932;
    // Neither ISO-2022-JP, UTF-8 nor Shift-JIS in form.
    Converted out = cp932.text("\x80\xA0\xFD\n", "x-no-such-charset");
    EXPECT_FALSE(out.readable);
    EXPECT_EQ(out.text, "");
    struct Case {
        std::string bytes, charset, cp932, readas;
    };
    for (const Case& c : {
             // unknown-8bit says only that nobody knows: no word about it
             Case{"\x83\x50\x83\x43\n", "unknown-8bit", "ケイ\n", ""},
             Case{"\x83\x50\x83\x43\n", "x-no-such-charset", "ケイ\n", "unlabelled"},
             Case{"\xE3\x82\xB1\n", "x-no-such-charset", "ケ\n", "unlabelled"},
             Case{"\x1B$B%1\x1B(B\n", "x-unknown", "ケ\n", ""},
             // labelled Shift-JIS, but UTF-8 (not Shift-JIS in form)
             Case{"\xE3\x81\x82\n", "Shift_JIS", "あ\n", "UTF-8"},
             // Shift-JIS in form as well: the label is believed
             Case{"\xE3\x82\xB1\xE3\x82\xA4\xE3\x82\n", "x-sjis", "\xE3\x82\xB1\xE3\x82\xA4\xE3\x82\n", ""},
         }) {
        out = cp932.text(c.bytes, c.charset);
        EXPECT_TRUE(out.readable) << c.charset;
        EXPECT_EQ(out.text, c.cp932) << c.charset;
        EXPECT_EQ(out.readas, c.readas) << c.charset;
    }
}

TEST(HeaderText, Utf8AndRawJisBecomeCp932) {
    Cp932 cp932;
    EXPECT_EQ(cp932.header("\xE3\x82\xB1\xE3\x82\xA4"), "ケイ");
    EXPECT_EQ(cp932.header("TARO"), "TARO");
    // JIS escapes in a header decoded as US-ASCII
    EXPECT_EQ(cp932.header("\x1B$B%1%$\x1B(B <kei>"), "ケイ <kei>");
    EXPECT_EQ(cp932.header("smile \xF0\x9F\x98\x80"), std::nullopt);
}

// A header's characters on which the hosts' tables disagree get the codes
// the message's text gets: a WAVE DASH in a subject is the FULLWIDTH TILDE
// of its body, where one host's converter alone has no code for it, and a
// character that has no code by the shared rule has none in a header
// either, where the other host's converter would give it one.
TEST(HeaderText, DisputedCharactersReadAsInTheText) {
    Cp932 cp932;
    const std::string wave = "\xE3\x80\x9C";   // U+301C WAVE DASH
    const std::string minus = "\xE2\x88\x92";  // U+2212 MINUS SIGN
    EXPECT_EQ(cp932.header("CUP" + wave + minus), "CUP\x81\x60\x81\x7C");
    EXPECT_EQ(cp932.text("CUP" + wave + minus + "\n", "UTF-8").text, "CUP\x81\x60\x81\x7C\n");
    const std::string nocode = "\xEF\xA3\xB0";  // U+F8F0, of the private use area
    EXPECT_EQ(cp932.header("CUP" + nocode), std::nullopt);
    EXPECT_EQ(cp932.text("CUP" + nocode + "\n", "UTF-8").leftout, 1u);
}

TEST(Charsets, AConverterKeptOpenStartsEachTextAfresh) {
    // ISO-2022-JP left in its double-byte set by one text does not carry
    // into the next.
    Cp932 cp932;
    EXPECT_EQ(cp932.text("\x1B$B%1", "iso-2022-jp").text, "ケ");
    EXPECT_EQ(cp932.text("%1\n", "iso-2022-jp").text, "%1\n");
}

}  // namespace
}  // namespace tavro::mailbox
