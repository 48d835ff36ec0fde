// The Windows conversions between Shift-JIS and UTF-16 (Windows only).
#include "platform/win32/detail/codepage.h"
#include "platform/win32/detail/longpath.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::platform::win32 {
namespace {

// "表" is 0x95 0x5C: its trail byte is the backslash.
const std::string hyo = "\x95\x5C";

TEST(Codepage, TrailByteBackslashStaysInItsCharacter) {
    EXPECT_EQ(widepath(hyo + "\\" + hyo + "1.DAT"), std::wstring(L"\u8868\\\u88681.DAT"));
    EXPECT_EQ(widepath("C:\\TOUR\\*.DAT"), std::wstring(L"C:\\TOUR\\*.DAT"));
    EXPECT_EQ(fromwide(L"\u8868\\\u30BD"), hyo + "\\\x83\x5C");
}

TEST(Codepage, WhatIsNoCharacterBecomesTheReplacement) {
    EXPECT_EQ(towide("a\x80" "b\xA0\xFD\xFE\xFF"), std::wstring(L"a\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD"));
    // A pair that names nothing goes as one; a lead byte before a line feed
    // goes alone, and so does one at the end when nothing will follow.
    EXPECT_EQ(towide("\x85\x40" "x\x81\n\x81"), std::wstring(L"\uFFFDx\uFFFD\n\uFFFD"));
    EXPECT_EQ(towide("\xB1\xDF"), std::wstring(L"\uFF71\uFF9F"));
}

// However the output is cut into writes, the same characters arrive, and
// none is shown in halves.
TEST(Codepage, CharacterCutBetweenWritesIsCarriedOver) {
    const std::string in = "番号？表ｱ\\x";
    const std::wstring want = towide(in);
    for (std::size_t cut = 0; cut <= in.size(); ++cut) {
        std::string held;
        std::wstring got = towide(in.substr(0, cut), &held);
        EXPECT_EQ(want.compare(0, got.size(), got), 0) << "cut at " << cut;
        got += towide(in.substr(cut), &held);
        EXPECT_EQ(got, want) << "cut at " << cut;
        EXPECT_EQ(held, "") << "cut at " << cut;
    }
}

TEST(Codepage, OnlyExactConversionsBackToShiftJis) {
    EXPECT_EQ(fromwide(L"\u6A5F\u4F53 AK"), std::optional<std::string>("機体 AK"));
    // No best fit: é is no "e", and a name with it has no Shift-JIS form.
    EXPECT_EQ(fromwide(L"caf\u00E9"), std::nullopt);
    EXPECT_EQ(fromwidelossy(L"caf\u00E9"), "caf?");
    // The JIS forms take their CP932 codes; what stands for the bytes that
    // are no character, and what lies beyond the basic plane, takes none.
    EXPECT_EQ(fromwide(L"\u301C\u2212\u00A5"), std::optional<std::string>("\x81\x60\x81\x7C\\"));
    EXPECT_EQ(fromwide(L"\uF8F0"), std::nullopt);
    EXPECT_EQ(fromwidelossy(L"a\U0001F600b\xD800"), "a?b?");
}

TEST(Codepage, HostPathsKeepEveryName) {
    const std::wstring name = L"C:\\\u00E9t\u00E9\\\u6A5F\U0001F600.LST";
    EXPECT_EQ(fromhostutf8(hostutf8(name)), name);
}

}  // namespace
}  // namespace tavro::platform::win32
