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

// The measured table: every sample in every code must be read in its own
// code: 70 texts x 3 codes, all read right when the weights were set.
TEST(JisCode, EverySampleIsReadInItsOwnCode) {
    int right = 0, total = 0;
    for (const Sample& s : kSamples) {
        const bool ascii = isallascii(s.utf8);
        for (auto [bytes, code] : {std::pair{s.sjis, JisCode::sjis}, std::pair{s.utf8, JisCode::utf8},
                                   std::pair{s.eucjp, JisCode::eucjp}}) {
            const JisCode want = ascii ? JisCode::ascii : code;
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
        EXPECT_EQ(utf16toutf8(s.utf16le, false), std::optional<std::string>(s.utf8)) << s.utf8;
        EXPECT_EQ(utf16toutf8(s.utf16be, true), std::optional<std::string>(s.utf8)) << s.utf8;
    }
    // A character past U+FFFF comes as a pair of surrogates.
    EXPECT_EQ(utf16toutf8("\x3d\xd8\x00\xde"sv, false), std::optional<std::string>("\xf0\x9f\x98\x80"));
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
        EXPECT_FALSE(utf16toutf8(c.bytes, false, &bad));
        EXPECT_EQ(bad, c.bad);
    }
}

TEST(JisCode, WhatIsWellFormedInOneCodeOnly) {
    EXPECT_EQ(bestcode("MAX 14000"), JisCode::ascii);
    // Kanji of the first level with a lead below 0xA0 are no EUC-JP and no UTF-8.
    EXPECT_EQ(bestcode("\x8c\x95"), JisCode::sjis);  // 剣
    // Bytes well formed in none of the codes stay the program's own.
    EXPECT_EQ(bestcode("\xff\xfe"), JisCode::sjis);
    const CodeScores none = codescores("\x80");
    EXPECT_FALSE(none.sjis || none.utf8 || none.eucjp);
}

}  // namespace
}  // namespace tavro::text
