/*
 * Checks which single bytes count as no character and which Unicode characters get a fixed CP932
 * code instead of the host's conversion. The byte test walks all 256 values, so an extra byte
 * fails it as a missing one does; the other tests take samples from both sides of the override.
 */
#include "text/cp932table.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::text {
namespace {

TEST(Cp932Table, NoCharacterBytes) {
    std::string none;
    for (int b = 0; b < 256; ++b) {
        if (isnocharbyte(static_cast<unsigned char>(b))) none.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(none, "\x80\xA0\xFD\xFE\xFF");
}

TEST(Cp932Table, JisFormsTakeTheirCp932Codes) {
    struct Case {
        char32_t unicode;
        std::string cp932;
    };
    const Case cases[] = {
        {U'\u301C', "～"},  {U'\u2016', "∥"}, {U'\u2212', "－"}, {U'\u00A2', "￠"}, {U'\u00A3', "￡"},
        {U'\u00AC', "￢"},  {U'\u2014', "―"}, {U'\u00A5', "\\"}, {U'\u203E', "~"},
        // The code points one host keeps for 0x80, 0xA0 and 0xFD-0xFF.
        {U'\u0080', ""},   {U'\uF8F0', ""}, {U'\uF8F1', ""},  {U'\uF8F2', ""},  {U'\uF8F3', ""},
    };
    for (const Case& c : cases) {
        const auto code = cp932override(c.unicode);
        // Ends the test here when there is no code, before the next line dereferences the result.
        ASSERT_TRUE(code) << std::hex << static_cast<unsigned>(c.unicode);
        EXPECT_EQ(*code, c.cp932) << std::hex << static_cast<unsigned>(c.unicode);
    }
    // The literals above are the CP932 codes themselves.
    EXPECT_EQ(*cp932override(U'\u301C'), "\x81\x60");
    EXPECT_EQ(*cp932override(U'\u2014'), "\x81\x5C");
}

TEST(Cp932Table, EveryOtherCharacterIsLeftToTheHost) {
    // U+FF5E, U+2225, U+FF0D and U+2015 are Windows' own CP932 counterparts of U+301C, U+2016,
    // U+2212 and U+2014 above.
    for (char32_t c : {U'A', U'\\', U'~', U'\uFF5E', U'\u2225', U'\uFF0D', U'\u2015', U'\u6A5F', U'\uFF71', U'\u00E9'}) {
        EXPECT_FALSE(cp932override(c)) << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace tavro::text
