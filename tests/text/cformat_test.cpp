#include "text/cformat.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::text {
namespace {

TEST(Cformat, WidthsCountBytes) {
    // "機体" is four bytes, so it fills four of the six columns.
    EXPECT_EQ(cformat("%-6s|", "機体"), "機体  |");
    EXPECT_EQ(cformat("%6s|", "機体"), "  機体|");
    EXPECT_EQ(cformat("%-4s|", "機体改"), "機体改|");
    // A precision cuts at a byte, even inside a character.
    EXPECT_EQ(cformat("%.3s", "機体"), "機\x91");
}

TEST(Cformat, NumbersAndMixedFields) {
    EXPECT_EQ(cformat("%2d %-8s %02d%02d %5ld", 3, "AK", 7, 9, 123456L), " 3 AK       0709 123456");
    EXPECT_EQ(cformat("%5ld|%-5d|", -42L, 7), "  -42|7    |");
}

TEST(Cformat, EmptyAndLongResults) {
    EXPECT_EQ(cformat("%s", ""), "");
    const std::string longtext(3000, 'y');
    EXPECT_EQ(cformat("<%s>", longtext.c_str()), "<" + longtext + ">");
}

}  // namespace
}  // namespace tavro::text
