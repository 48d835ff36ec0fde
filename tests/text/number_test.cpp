/*
 * Pins down how text is turned into a 32-bit number and how a number is cut to sixteen bits. The
 * grouped cases all run through one comparison of readnumber's result with the expected value, so
 * a further rule needs only a further case. No input is refused: text without a usable number
 * gives 0. The last test takes low16 on its own, then on a number readnumber has read.
 */
#include "text/number.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paramname.h"

namespace tavro::text {
namespace {

struct NumberCase {
    std::string in;
    int32_t value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsLikeTheProgramsNumberReader) {
    EXPECT_EQ(readnumber(GetParam().in), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Plain, ReadNumber,
    testing::Values(NumberCase{"0", 0}, NumberCase{"123", 123}, NumberCase{"007", 7},
                    NumberCase{"+15", 15}, NumberCase{"-15", -15}, NumberCase{"-0", 0}),
    tavro::test::numbered(&NumberCase::in));

INSTANTIATE_TEST_SUITE_P(
    Blanks, ReadNumber,
    testing::Values(NumberCase{"   42", 42}, NumberCase{"\t\n\v\f\r 42", 42}, NumberCase{" -42", -42},
                    // Blanks are skipped only before the sign.
                    NumberCase{"- 42", 0}, NumberCase{"+ 1", 0}),
    tavro::test::numbered(&NumberCase::in));

// A second sign ends the reading before any digit is met. The full-width １２ are double-byte
// characters, not ASCII digits.
INSTANTIATE_TEST_SUITE_P(
    NoDigits, ReadNumber,
    testing::Values(NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"-", 0}, NumberCase{"+", 0},
                    NumberCase{"abc", 0}, NumberCase{"+-5", 0}, NumberCase{"--5", 0},
                    NumberCase{"１２", 0}, NumberCase{".5", 0}),
    tavro::test::numbered(&NumberCase::in));

// The zero byte case passes its length, 3, since the string would otherwise end at the zero. "6"
// is a separate literal because \0 followed by 6 would be one octal escape.
INSTANTIATE_TEST_SUITE_P(
    StopsAtTheFirstOtherCharacter, ReadNumber,
    testing::Values(NumberCase{"12,34", 12}, NumberCase{"12 34", 12}, NumberCase{"-7kg", -7},
                    NumberCase{"3.9", 3}, NumberCase{"1e5", 1}, NumberCase{"0x10", 0},
                    NumberCase{"99機体", 99}, NumberCase{std::string("5\0" "6", 3), 5}),
    tavro::test::numbered(&NumberCase::in));

// Results are modulo 2^32, then signed: 99999999999 - 23 * 4294967296 = 1215752191.
INSTANTIATE_TEST_SUITE_P(
    WrapsInThirtyTwoBits, ReadNumber,
    testing::Values(NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", INT32_MIN},
                    NumberCase{"-2147483648", INT32_MIN}, NumberCase{"-2147483649", INT32_MAX},
                    NumberCase{"4294967295", -1}, NumberCase{"4294967296", 0},
                    NumberCase{"4294967297", 1}, NumberCase{"99999999999", 1215752191},
                    NumberCase{"-99999999999", -1215752191}),
    tavro::test::numbered(&NumberCase::in));

// Bit 15 becomes the sign: 36000 - 65536 = -29536.
TEST(Low16, KeepsTheLowSixteenBits) {
    EXPECT_EQ(low16(36000), -29536);
    EXPECT_EQ(low16(32767), 32767);
    EXPECT_EQ(low16(32768), -32768);
    EXPECT_EQ(low16(65535), -1);
    EXPECT_EQ(low16(65536), 0);
    EXPECT_EQ(low16(65537), 1);
    EXPECT_EQ(low16(-1), -1);
    EXPECT_EQ(low16(-32769), 32767);
    EXPECT_EQ(low16(INT32_MIN), 0);
    // 100000 - 2 * 65536 = -31072.
    EXPECT_EQ(low16(readnumber("100000")), -31072);
}

}  // namespace
}  // namespace tavro::text
