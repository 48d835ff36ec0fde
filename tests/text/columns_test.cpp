// The list line pieces put exactly as the printf conversions they stand for.
#include "text/columns.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text/cformat.h"

namespace tavro::text {
namespace {

TEST(Columns, NumbersAsPrintfPutsThem) {
    const long values[] = {0, 1, 9, 10, 42, 99, 100, 12345, 123456, -1, -9, -10, -42, -12345, LONG_MAX, LONG_MIN};
    for (long v : values) {
        for (std::size_t width : {0u, 1u, 2u, 5u, 8u}) {
            std::string plain = "|", zeros = "|";
            putnumber(plain, v, width);
            putnumber(zeros, v, width, Fill::zeros);
            EXPECT_EQ(plain, cformat("|%*ld", static_cast<int>(width), v)) << v << " width " << width;
            EXPECT_EQ(zeros, cformat("|%0*ld", static_cast<int>(width), v)) << v << " width " << width;
        }
    }
}

TEST(Columns, TextsAsPrintfPutsThem) {
    const std::string texts[] = {"", "AK", "機体", "ABCDEFGHIJ", "機体改造型", std::string("AB\0CD", 5)};
    for (const std::string& t : texts) {
        for (std::size_t width : {0u, 2u, 8u, 10u}) {
            std::string out = "|";
            putleft(out, t, width);
            // printf stops at the zero byte, as the line's C string would.
            EXPECT_EQ(out, cformat("|%-*s", static_cast<int>(width), t.c_str())) << t << " width " << width;
        }
    }
}

}  // namespace
}  // namespace tavro::text
