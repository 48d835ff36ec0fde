#include "text/sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paramname.h"

namespace tavro::text {
namespace {

const std::string hyo = "\x95\x5C";  // "表", trail byte 0x5C
const std::string so = "\x83\x5C";   // "ソ", trail byte 0x5C

TEST(LeadByte, RangesAndTheirEdges) {
    EXPECT_FALSE(isleadbyte(0x00));
    EXPECT_FALSE(isleadbyte(0x5C));
    EXPECT_FALSE(isleadbyte(0x80));
    EXPECT_TRUE(isleadbyte(0x81));
    EXPECT_TRUE(isleadbyte(0x9F));
    EXPECT_FALSE(isleadbyte(0xA0));
    EXPECT_FALSE(isleadbyte(0xDF));  // half-width katakana are single bytes
    EXPECT_TRUE(isleadbyte(0xE0));
    EXPECT_TRUE(isleadbyte(0xFC));
    EXPECT_FALSE(isleadbyte(0xFD));
}

struct UpperCase {
    std::string in;
    std::string bytes;  // upperbytes
    std::string chars;  // upperchars
};

void PrintTo(const UpperCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }

class Upper : public testing::TestWithParam<UpperCase> {};

TEST_P(Upper, BytesFoldTrailBytesCharsDoNot) {
    EXPECT_EQ(upperbytes(GetParam().in), GetParam().bytes);
    EXPECT_EQ(upperchars(GetParam().in), GetParam().chars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Upper,
    testing::Values(
        UpperCase{"weight=a-z", "WEIGHT=A-Z", "WEIGHT=A-Z"},
        UpperCase{"AZ@[`{09", "AZ@[`{09", "AZ@[`{09"},
        // 0x82 0x61 (Ｂ) and 0x81 0x7A (the last trail in the letter range).
        UpperCase{"\x82\x61x", "\x82\x41X", "\x82\x61X"},
        UpperCase{"\x81\x7A", "\x81\x5A", "\x81\x7A"},
        UpperCase{"a\x81\x60z", "A\x81\x60Z", "A\x81\x60Z"},
        // Half-width katakana are single bytes: the next byte is a character.
        UpperCase{"\xB1" "a", "\xB1" "A", "\xB1" "A"},
        // A lone lead byte at the end stays.
        UpperCase{"a\x82", "A\x82", "A\x82"},
        UpperCase{"", "", ""}),
    tavro::test::numbered(&UpperCase::in));

struct LastCase {
    std::string text;
    char c;
    std::size_t at;
};

void PrintTo(const LastCase& c, std::ostream* os) { *os << '"' << c.text << "\" '" << c.c << '\''; }

class LastSingleByte : public testing::TestWithParam<LastCase> {};

TEST_P(LastSingleByte, StepsOverDoubleByteCharacters) {
    EXPECT_EQ(lastsinglebyte(GetParam().text, GetParam().c), GetParam().at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastSingleByte,
    testing::Values(LastCase{"A\\B\\C", '\\', 3}, LastCase{"ABC", '\\', std::string::npos},
                    LastCase{"", '\\', std::string::npos}, LastCase{"\\", '\\', 0},
                    LastCase{"DIR\\" + hyo, '\\', 3}, LastCase{hyo, '\\', std::string::npos},
                    LastCase{hyo + so + "\\" + so, '\\', 4},
                    LastCase{"\x81\x7C|x", '|', 2},  // 0x81 0x7C is "－"
                    LastCase{"a.b.c", '.', 3}, LastCase{"\xB1\\", '\\', 1}),
    tavro::test::numbered(&LastCase::text));

TEST(WithBackslash, IsAddedOnlyWhereMissing) {
    EXPECT_EQ(withbackslash(""), "");
    EXPECT_EQ(withbackslash("C:\\TMP"), "C:\\TMP\\");
    EXPECT_EQ(withbackslash("C:\\TMP\\"), "C:\\TMP\\");
    EXPECT_EQ(withbackslash(hyo), hyo + "\\");  // 0x95 0x5C ends in a trail byte, not a backslash
    EXPECT_EQ(withbackslash(hyo + "\\"), hyo + "\\");
}

}  // namespace
}  // namespace tavro::text
