// The program's texts are written in UTF-8 and must reach its users as
// Shift-JIS (CP932) bytes.
#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

TEST(Charset, MessagesAreCompiledToShiftJis) {
    EXPECT_EQ(std::string("データに異常はありません。"),
              bytes({0x83, 0x66, 0x81, 0x5b, 0x83, 0x5e, 0x82, 0xc9, 0x88, 0xd9, 0x8f, 0xed, 0x82,
                     0xcd, 0x82, 0xa0, 0x82, 0xe8, 0x82, 0xdc, 0x82, 0xb9, 0x82, 0xf1, 0x81, 0x42}));
    // CP932, not strict Shift_JIS: the full-width hyphen-minus of the help screen.
    EXPECT_EQ(std::string("－"), bytes({0x81, 0x7c}));
    // Half-width katakana are one byte each.
    EXPECT_EQ(std::string("ｵﾌﾟｼｮﾝ"), bytes({0xb5, 0xcc, 0xdf, 0xbc, 0xae, 0xdd}));
    EXPECT_EQ(std::string("／"), bytes({0x81, 0x5e}));
}

}  // namespace
