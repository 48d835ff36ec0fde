// The same conversions on every host: these expectations hold for the
// Linux build and for the Windows one alike.
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::platform {
namespace {

// Narrow literals are stored as CP932; u8 literals keep UTF-8.
std::string utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }
const std::string kBad = utf8(u8"\uFFFD");

TEST(Unicode, CharactersTheHostsTablesDisagreeOnConvertAlike) {
    struct Case {
        std::u8string_view unicode;
        std::string cp932;
    };
    const Case cases[] = {
        {u8"\u301C", "\x81\x60"}, {u8"\uFF5E", "\x81\x60"}, {u8"\u2016", "\x81\x61"}, {u8"\u2225", "\x81\x61"},
        {u8"\u2212", "\x81\x7C"}, {u8"\uFF0D", "\x81\x7C"}, {u8"\u00A2", "\x81\x91"}, {u8"\uFFE0", "\x81\x91"},
        {u8"\u00A3", "\x81\x92"}, {u8"\uFFE1", "\x81\x92"}, {u8"\u00AC", "\x81\xCA"}, {u8"\uFFE2", "\x81\xCA"},
        {u8"\u2014", "\x81\x5C"}, {u8"\u2015", "\x81\x5C"}, {u8"\u00A5", "\\"},       {u8"\u203E", "~"},
        // No "best fit" guesses: what CP932 lacks is "?".
        {u8"\u00E9", "?"},        {u8"\u00A6", "?"},        {u8"\u0080", "?"},       {u8"\uF8F0", "?"},
        {u8"\uF8F3", "?"},        {u8"\U0001F600", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8tocp932(utf8(c.unicode)), c.cp932) << utf8(c.unicode);
    }
}

TEST(Unicode, Cp932ToUtf8UsesTheOneTable) {
    struct Case {
        std::string cp932;
        std::u8string_view unicode;
    };
    const Case cases[] = {
        {"\x81\x60", u8"\uFF5E"}, {"\x81\x61", u8"\u2225"}, {"\x81\x7C", u8"\uFF0D"}, {"\x81\x91", u8"\uFFE0"},
        {"\x81\x92", u8"\uFFE1"}, {"\x81\xCA", u8"\uFFE2"}, {"\x81\x5C", u8"\u2015"}, {"\\~", u8"\\~"},
        {"\x87\x40", u8"\u2460"}, {"\xED\x40", u8"\u7E8A"}, {"\xFA\x40", u8"\u2170"}, {"\xB1", u8"\uFF71"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp932toutf8(c.cp932), utf8(c.unicode)) << c.cp932;
}

TEST(Unicode, WhatIsNoCharacterBecomesTheReplacement) {
    EXPECT_EQ(cp932toutf8("a\x80" "b\xA0\xFD\xFE\xFF"), "a" + kBad + "b" + kBad + kBad + kBad + kBad);
    // A pair that names nothing goes as one; a lead byte before a line feed
    // or at the end goes alone.
    EXPECT_EQ(cp932toutf8("\x85\x5C" "x\x81\n\x81"), kBad + "x" + kBad + "\n" + kBad);
}

TEST(Unicode, RoundTripOfTheProgramsOwnText) {
    const std::string text = "機体 表ソ\\ －ｵﾌﾟｼｮﾝ～∥￢\n";
    EXPECT_EQ(utf8tocp932(cp932toutf8(text)), text);
    // Each byte of a sequence cut short is one "?".
    EXPECT_EQ(utf8tocp932("a\xFF" "b\xE6\x97"), "a?b??");
}

}  // namespace
}  // namespace tavro::platform
