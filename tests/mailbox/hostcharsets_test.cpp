// The characters on which the two hosts' iconv disagree (glibc's, and on
// Windows GLib's win_iconv over the system's code pages), found by
// converting every code point of UTF-8 and EUC-JP on both: each must become
// what the program's CP932 table gives, the same bytes on both hosts. The
// narrow literals of this file are CP932.
#include <gtest/gtest.h>

#include "mailbox/cp932.h"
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

class HostCharsets : public ::testing::TestWithParam<Case> {};

TEST_P(HostCharsets, ConvertAsTheCp932TableHasThem) {
    const Case& c = GetParam();
    Cp932 cp932;
    Converted out = cp932.text(c.bytes, c.charset);
    EXPECT_TRUE(out.readable);
    EXPECT_EQ(out.text, c.cp932);
    EXPECT_EQ(out.leftout, c.leftout);
}

INSTANTIATE_TEST_SUITE_P(
    Mail, HostCharsets,
    ::testing::Values(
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
        Case{"euc-jp unassigned", "ok\n\xA2\xAF\n", "EUC-JP", "ok\n\n", 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return test::paramname(info.param.what); });

}  // namespace
}  // namespace tavro::mailbox
