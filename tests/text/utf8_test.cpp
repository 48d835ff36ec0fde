#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::text {
namespace {

TEST(Utf8, SequenceLengthsAndCodePoints) {
    struct Case {
        std::string in;
        std::size_t length;
        char32_t code;  // when length > 0
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xC2\xA5" "x", 2, U'\u00A5'},
        {"\xE3\x80\x9C", 3, U'\u301C'},
        {"\xEF\xBF\xBD", 3, U'\uFFFD'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"", 0, 0},
        {"\x80", 0, 0},            // a continuation byte alone
        {"\xC0\x80", 0, 0},        // an overlong lead byte
        {"\xE3\x80", 0, 0},        // cut short
        {"\xE3\x41\x9C", 0, 0},    // a continuation that is none
        {"\xF5\x80\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xF4\x90\x80\x80", 0, 0},
        {"\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
        {"\xE0\x80\x80", 0, 0},      // overlong
        {"\xE0\xA0\x80", 3, U'\u0800'},
        {"\xF0\x8F\xBF\xBF", 0, 0},
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xED\x9F\xBF", 3, U'\uD7FF'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8length(c.in), c.length) << testing::PrintToString(c.in);
        if (c.length > 0) {
            EXPECT_EQ(decodeutf8(std::string_view(c.in).substr(0, c.length)), c.code);
        }
    }
}

}  // namespace
}  // namespace tavro::text
