#include "platform/utf8input.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tempdir.h"
#include "support/utf8text.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {
namespace {

using test::TempDir;
using test::utf8;

// Shift-JIS texts whose bytes are well-formed UTF-8 with characters beyond
// ASCII: they must still be read as the Shift-JIS they are. (Narrow literals
// here are Shift-JIS.)
TEST(Utf8Input, ShiftJisThatIsAlsoUtf8IsNeverConverted) {
    const std::string tricky[] = {
        "ﾖｰﾖｰ",                        // half-width katakana: D6 B0 D6 B0
        "ﾃｽﾄｱ",                        // C3 BD C4 B1
        "ﾝｰ",                          // DD B0
        "繧ア1",                       // kanji, katakana, a digit
    };
    for (const std::string& sjis : tricky) {
        ASSERT_TRUE(text::isutf8(sjis) && !text::isallascii(sjis)) << "the case is not tricky: " << sjis;
        EXPECT_FALSE(isutf8input(sjis)) << sjis;
        std::string text = sjis;
        EXPECT_EQ(toshiftjis(text).code, InputCode::sjis) << sjis;
        EXPECT_EQ(text, sjis);
    }
}

// Rare kanji each followed by a half-width letter or a kana are what UTF-8
// katakana look like read as Shift-JIS: they are read as the UTF-8 they are.
TEST(Utf8Input, Utf8KatakanaThatIsShiftJisInFormIsConverted) {
    const std::string cases[] = {
        "繝ｩ繝ｳ繧ｵ繝ｼ",                // UTF-8 "ランサー"
        "PILOT 繝翫ぐ\n",
        "ﾃｽﾄｱ 繝ｩ繝ｳ繧ｵ繝ｼ\n-繝翫ぐ\n",  // UTF-8 "ýı ランサー" beside katakana
    };
    for (const std::string& bytes : cases) {
        ASSERT_TRUE(text::iscp932(bytes)) << bytes;
        std::string text = bytes;
        EXPECT_TRUE(isutf8input(bytes)) << bytes;
        EXPECT_NE(toshiftjis(text).code, InputCode::sjis) << bytes;
    }
    std::string lancer = "繝ｩ繝ｳ繧ｵ繝ｼ";
    EXPECT_EQ(toshiftjis(lancer).code, InputCode::converted);
    EXPECT_EQ(lancer, "ランサー");
}

TEST(Utf8Input, ShiftJisAndAsciiStayAsTheyAre) {
    for (std::string sjis : {std::string("-ビームライフル\nMAX 5000\n"), std::string("ｵﾌﾟｼｮﾝ 機体"),
                             std::string("MAX 5000\n"), std::string(), std::string("機\x8B"),
                             std::string("\x80\xA0\xFD")}) {
        const std::string before = sjis;
        EXPECT_EQ(toshiftjis(sjis).code, InputCode::sjis);
        EXPECT_EQ(sjis, before);
    }
}

TEST(Utf8Input, Utf8IsConverted) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"katakana that is not Shift-JIS in form", utf8(u8"-ソード\nMAX 5000\n"), "-ソード\nMAX 5000\n"},
        {"a byte-order mark, then ASCII", "\xEF\xBB\xBFMAX 5000\n", "MAX 5000\n"},
        // Without its mark this text would pass for Shift-JIS.
        {"a byte-order mark, then Shift-JIS in form", "\xEF\xBB\xBF" + utf8(u8"ランサー"), "ランサー"},
        {"the full-width hyphen-minus and the wave dash", utf8(u8"\uFF0D\u301C"), "\x81\x7C\x81\x60"},
        {"half-width katakana", utf8(u8"ｵﾌﾟｼｮﾝ ソ"), "ｵﾌﾟｼｮﾝ ソ"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(toshiftjis(text).code, InputCode::converted) << c.what;
        EXPECT_EQ(text, c.out) << c.what;
    }
}

TEST(Utf8Input, WhatCannotBeShiftJisIsUnfitAtItsLine) {
    std::string lacking = utf8(u8"MAX 5000\n-ソード\n-한국\n");
    const std::string before = lacking;
    InputCheck check = toshiftjis(lacking);
    EXPECT_EQ(check.code, InputCode::unfit);
    EXPECT_EQ(check.line, 3u);
    EXPECT_FALSE(check.badutf8);
    EXPECT_EQ(lacking, before);

    std::string broken = "\xEF\xBB\xBF" "MAX 1\n\nVER 2 \x82\xA0\n";
    check = toshiftjis(broken);
    EXPECT_EQ(check.code, InputCode::unfit);
    EXPECT_EQ(check.line, 3u);
    EXPECT_TRUE(check.badutf8);
}

TEST(OpenInput, SaysWhatItConvertedAndRefuses) {
    TempDir dir(true);
    test::writebytes("CUP.DEF", utf8(u8"-ソード\r\nMAX 5000\r\n"));
    test::writebytes("SJIS.DEF", "-ソード\r\n");
    test::writebytes("BAD.DEF", utf8(u8"MAX 1\r\n-한\r\n"));

    BufferConsole con;
    InputFile in = openinput("CUP.DEF", con);
    ASSERT_TRUE(in.text);
    EXPECT_EQ(in.text->rest(), "-ソード\nMAX 5000\n");
    EXPECT_EQ(con.errors(), "tavro: CUP.DEF: UTF-8, converted to Shift-JIS as it is read\n");
    EXPECT_FALSE(con.failed());

    BufferConsole plain;
    in = openinput("SJIS.DEF", plain);
    ASSERT_TRUE(in.text);
    EXPECT_EQ(in.text->rest(), "-ソード\n");
    EXPECT_EQ(plain.errors(), "");

    BufferConsole refusing(std::string(), true);  // quiet: errors still show
    in = openinput("BAD.DEF", refusing);
    EXPECT_FALSE(in.text);
    EXPECT_TRUE(in.unfit);
    EXPECT_EQ(refusing.errors(), "tavro: BAD.DEF:2: a character that Shift-JIS cannot hold; the file is not used\n");
    EXPECT_TRUE(refusing.failed());

    BufferConsole missing;
    errno = 0;
    in = openinput("NONE.DEF", missing);
    EXPECT_FALSE(in.text);
    EXPECT_FALSE(in.unfit);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(in.failure.text(), "NONE.DEF: No such file or directory");
    EXPECT_EQ(missing.errors(), "");
}

}  // namespace
}  // namespace tavro::platform
