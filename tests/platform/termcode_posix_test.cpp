#include "platform/posix/termcode.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/utf8text.h"

namespace tavro::platform {
namespace {

// Narrow literals are stored as CP932; u8 literals keep UTF-8.
using test::utf8;
const std::string kBad = utf8(u8"\uFFFD");

TEST(Cp932ToUtf8, ConvertsKanjiKanaAndTheBackslashTrailByte) {
    Cp932ToUtf8 conv;
    ASSERT_TRUE(conv.ready());
    // 表 and ソ end in 0x5C, － is 0x817C, ｵﾌﾟｼｮﾝ is half-width katakana.
    const std::string in = "機体 表ソ\\ －ｵﾌﾟｼｮﾝ~\n";
    ASSERT_EQ(in.substr(5, 4), "\x95\x5C\x83\x5C");
    EXPECT_EQ(conv.convert(in), utf8(u8"機体 表ソ\\ －ｵﾌﾟｼｮﾝ~\n"));
    EXPECT_EQ(conv.finish(), "");
}

// However the output is cut into writes, the terminal gets the same text,
// and no piece shows half a character.
TEST(Cp932ToUtf8, CharacterSplitAcrossWritesIsCarriedOver) {
    const std::string in = "番号？表ｱ\\x";
    const std::string want = utf8(u8"番号？表ｱ\\x");
    for (std::size_t cut = 0; cut <= in.size(); ++cut) {
        Cp932ToUtf8 conv;
        std::string first = conv.convert(in.substr(0, cut));
        std::string got = first + conv.convert(in.substr(cut));
        got += conv.finish();
        EXPECT_EQ(got, want) << "cut at " << cut;
        EXPECT_EQ(want.compare(0, first.size(), first), 0) << "cut at " << cut;
    }
    Cp932ToUtf8 conv;
    std::string got;
    for (char c : in) got += conv.convert(std::string(1, c));
    got += conv.finish();
    EXPECT_EQ(got, want);
}

TEST(Cp932ToUtf8, WhatIsNoCharacterIsShownAsReplacement) {
    struct Case {
        std::string in;
        std::string want;
    };
    const Case cases[] = {
        {"a\x80" "b", "a" + kBad + "b"},
        {"\xA0\xFD\xFE\xFF", kBad + kBad + kBad + kBad},
        // A lead byte before a line feed goes alone; the line still ends.
        {"\x81\n" "x", kBad + "\nx"},
        {"\x81 ", kBad + " "},
        // A well-formed pair that names no character goes as one, so its
        // trail byte never shows as a letter or a backslash.
        {"\x85\x40" "a\x85\x5C" "b", kBad + "a" + kBad + "b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Cp932ToUtf8 conv;
        std::string got = conv.convert(c.in);
        got += conv.finish();
        EXPECT_EQ(got, c.want) << testing::PrintToString(c.in);
    }
}

TEST(Cp932ToUtf8, LeadByteLeftAtTheEndIsShownOnce) {
    Cp932ToUtf8 conv;
    EXPECT_EQ(conv.convert("ab\x8B"), "ab");
    EXPECT_EQ(conv.finish(), kBad);
    EXPECT_EQ(conv.finish(), "");
    EXPECT_EQ(conv.convert("c"), "c");
}

TEST(Utf8ToCp932, TypedLineComesBackAsShiftJis) {
    struct Case {
        std::u8string in;
        std::string want;
    };
    const Case cases[] = {
        {u8"1 3 表ソ\\", "1 3 表ソ\\"},
        {u8"ｱｲ－", "ｱｲ－"},
        // What an input method types for the wave dash is CP932's.
        {u8"\u301C", "\x81\x60"},
        // Characters CP932 lacks each keep one place.
        {u8"a\U0001F600b\u00E9c", "a?b?c"},
        {u8"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8tocp932(utf8(c.in)), c.want) << utf8(c.in);
    // Bytes that are not UTF-8 become one "?" each.
    EXPECT_EQ(utf8tocp932("a\xFF" "b\xE6\xA9"), "a?b??");
    EXPECT_EQ(utf8tocp932("\xC0\xAF" "1"), "??1");
}

TEST(ConsoleUtf8, ForcedOrTerminalInAUtf8Locale) {
    struct Case {
        bool terminal;
        const char* forced;
        const char* codeset;
        bool want;
    };
    const Case cases[] = {
        {true, "", "UTF-8", true},        {true, "", "utf8", true},
        {true, "", "ANSI_X3.4-1968", false}, {true, "", "", false},
        {false, "", "UTF-8", false},      {true, "sjis", "UTF-8", false},
        {true, "SJIS", "UTF-8", false},   {false, "utf-8", "", true},
        {false, "UTF8", "", true},        {true, "latin1", "UTF-8", true},
        {false, "latin1", "UTF-8", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(consoleutf8(c.terminal, consolecode(c.forced), c.codeset), c.want)
            << c.terminal << " '" << c.forced << "' '" << c.codeset << "'";
    }
}

TEST(LocaleCodeset, ReadsTheUserLocaleAndLeavesTheProgramsAlone) {
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(localecodeset(), "UTF-8");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_NE(localecodeset(), "UTF-8");
    if (old) ::setenv("LC_ALL", saved.c_str(), 1); else ::unsetenv("LC_ALL");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

}  // namespace
}  // namespace tavro::platform
