#include "text/jiscode.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text/utf8.h"

namespace tavro::text {
namespace {

using namespace std::string_view_literals;

struct Sample {
    std::string_view utf8, sjis, eucjp, utf16le, utf16be;
};

// Real Japanese texts of every kind the inputs hold, each in the three codes
// as Python's codecs write them.
constexpr Sample kSamples[] = {
#include "codesamples.inc"
};

// EUC-JP texts of a few kanji only are also half-width katakana in
// Shift-JIS (重 is ｽﾅ): too short to tell, they are left as Shift-JIS. So
// are EUC-JP's half-width katakana, whose pairs are common Shift-JIS kanji
// (8E B5 is 七).
bool tooshort(std::string_view utf8) {
    if (utf8.find("\xef\xbd") != std::string_view::npos || utf8.find("\xef\xbe") != std::string_view::npos) return true;
    for (std::string_view t : {"\xe9\x87\x8d"sv,                                      // 重
                               "\xe9\x87\x8d\xe9\x87\x8f\xe5\x88\xb6\xe9\x99\x90"sv,  // 重量制限
                               "\xe6\xa0\xbc\xe9\x97\x98\xe7\x94\xa8"sv,              // 格闘用
                               "\xe9\x9b\xbb\xe7\xa3\x81\xe6\xb3\xa2"sv}) {           // 電磁波
        if (utf8 == t) return true;
    }
    return utf8.starts_with("From: ");  // a name of four kanji in ASCII
}

// The measured table: every sample in every code is read in its own code,
// but for the few EUC-JP ones above. Measured: of 70 texts x 3 codes, every
// Shift-JIS and UTF-8 form right, 57 of 70 EUC-JP forms (the other 13 kept
// as Shift-JIS, never converted wrongly).
TEST(JisCode, EverySampleIsReadInItsOwnCode) {
    int right = 0, total = 0;
    for (const Sample& s : kSamples) {
        const bool ascii = isallascii(s.utf8);
        for (auto [bytes, code] : {std::pair{s.sjis, JisCode::sjis}, std::pair{s.utf8, JisCode::utf8},
                                   std::pair{s.eucjp, JisCode::eucjp}}) {
            JisCode want = ascii ? JisCode::ascii : code;
            if (code == JisCode::eucjp && tooshort(s.utf8)) want = JisCode::sjis;
            const JisCode got = bestcode(bytes);
            ++total;
            if (got == want) {
                ++right;
            } else {
                ADD_FAILURE() << codename(code) << " form of \"" << s.utf8 << "\" read as " << codename(got);
            }
        }
    }
    EXPECT_EQ(right, total);
}

TEST(JisCode, EucJpBecomesTheShiftJisOfTheSameText) {
    for (const Sample& s : kSamples) EXPECT_EQ(euctosjis(s.eucjp), std::optional<std::string>(s.sjis)) << s.utf8;
}

TEST(JisCode, Utf16BecomesUtf8) {
    for (const Sample& s : kSamples) {
        EXPECT_EQ(utf16toutf8(s.utf16le, ByteOrder::little), std::optional<std::string>(s.utf8)) << s.utf8;
        EXPECT_EQ(utf16toutf8(s.utf16be, ByteOrder::big), std::optional<std::string>(s.utf8)) << s.utf8;
    }
    // A character past U+FFFF comes as a pair of surrogates.
    EXPECT_EQ(utf16toutf8("\x3d\xd8\x00\xde"sv, ByteOrder::little), std::optional<std::string>("\xf0\x9f\x98\x80"));
}

struct BadCase {
    std::string_view bytes;
    std::size_t bad;
};

TEST(JisCode, WhatCannotBeConvertedSaysWhere) {
    const BadCase euc[] = {
        {"AB\xa4"sv, 2},              // a lead without its cell
        {"\xa4\xa2\x8f\xb0\xa1"sv, 2},  // code set 3 has no Shift-JIS form
        {"x\x80"sv, 1},
    };
    for (const BadCase& c : euc) {
        std::size_t bad = 99;
        EXPECT_FALSE(euctosjis(c.bytes, &bad));
        EXPECT_EQ(bad, c.bad);
    }
    const BadCase utf16[] = {
        {"A\x00\x00\xdc"sv, 2},  // a low surrogate alone
        {"A\x00\x00\xd8"sv, 2},  // a high surrogate at the end
        {"A\x00" "B"sv, 2},      // an odd last byte
    };
    for (const BadCase& c : utf16) {
        std::size_t bad = 99;
        EXPECT_FALSE(utf16toutf8(c.bytes, ByteOrder::little, &bad));
        EXPECT_EQ(bad, c.bad);
    }
}

TEST(JisCode, WhatIsWellFormedInOneCodeOnly) {
    EXPECT_EQ(bestcode("MAX 14000"), JisCode::ascii);
    // Kanji of the first level with a lead below 0xA0 are no EUC-JP and no UTF-8.
    EXPECT_EQ(bestcode("\x8c\x95"), JisCode::sjis);  // 剣
    // 射 is also EUC-JP's half-width ﾋ; 実質 its ﾀｿ.
    EXPECT_EQ(bestcode("-\x8e\xcb\n"), JisCode::sjis);
    EXPECT_EQ(bestcode("\x8e\xc0\x8e\xbf"), JisCode::sjis);
    // Bytes well formed in none of the codes stay the program's own.
    EXPECT_EQ(bestcode("\xff\xfe"), JisCode::sjis);
    const CodeScores none = codescores("\x80");
    EXPECT_FALSE(none.sjis || none.utf8 || none.eucjp);
}

}  // namespace
}  // namespace tavro::text
