#include "mail/akname.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

TEST(QuotedText, BetweenTheFirstTwoQuotes) {
    EXPECT_EQ(quotedtext("\"AK000001\"\n"), "AK000001");
    EXPECT_EQ(quotedtext("\"\"\n"), "");
    EXPECT_EQ(quotedtext("x\"ab\"cd\"\n"), "ab");
    EXPECT_EQ(quotedtext("\"" + std::string(40, 'A') + "\""), std::string(31, 'A'));
}

TEST(ShortId, NarrowedOnlyWhenLongerThanEightBytes) {
    EXPECT_EQ(shortid("AK000001"), "AK000001");
    EXPECT_EQ(shortid("ＡＫ０１"), "ＡＫ０１");  // 8 bytes: kept as it is
    EXPECT_EQ(shortid("ＡＫ００００１２３"), "AK000012");
    EXPECT_EQ(shortid("ABCDEFGHIJ"), "ABCDEFGH");
    EXPECT_EQ(shortid(""), "");
}

TEST(FileNamePart, NeverLeavesTheDirectory) {
    EXPECT_EQ(filenamepart("DOWN\\", "AK000001"), "AK000001");
    EXPECT_EQ(filenamepart("DOWN\\", "../x"), ".._x");
    EXPECT_EQ(filenamepart("", "\\ETC\\P"), "_ETC_P");
    EXPECT_EQ(filenamepart("", "C:AK"), "C_AK");
    // A trail byte 0x5C (the second byte of ソ) is part of its character.
    EXPECT_EQ(filenamepart("", "ソ1"), "ソ1");
    // "/" and ":" are never a second byte: after a lead byte they still go.
    EXPECT_EQ(filenamepart("", "\x82/..\x82:"), "\x82_..\x82_");
    // A directory that ends in a lone lead byte takes the ID's first byte
    // with it, as the whole path is read.
    EXPECT_EQ(filenamepart("D\x82", "\\x"), "\\x");
    EXPECT_EQ(filenamepart("D\x82", "A\\x"), "A_x");
}

TEST(FileNamePart, CharactersWindowsRefusesBecomeUnderscores) {
    EXPECT_EQ(filenamepart("", "A<B>C|D"), "A_B_C_D");
    EXPECT_EQ(filenamepart("", "?*\"\t"), "____");
    // "|" can be a second byte (0x7C after a lead byte) and then stays; the
    // others cannot, and go after a lead byte too.
    EXPECT_EQ(filenamepart("", "ポ"), "ポ");  // 0x83 0x7C
    EXPECT_EQ(filenamepart("", "\x83*"), "\x83_");
}

struct SavedNameCase {
    const char* id;
    const char* name;
    bool said;  // a reason is given
};

TEST(SavedName, OneNameEverySystemTakes) {
    const SavedNameCase cases[] = {
        {"AK000001", "AK000001", false}, {"CON", "_CON", true},       {"con", "_con", true},
        {"NUL.TXT", "_NUL.TXT", true},   {"AUX", "_AUX", true},       {"PRN", "_PRN", true},
        {"COM1", "_COM1", true},         {"LPT9", "_LPT9", true},     {"CONIN$", "_CONIN$", true},
        {"CONOUT$", "_CONOUT$", true},   {"COM0", "COM0", false},     {"COM10", "COM10", false},
        {"CONSOLE", "CONSOLE", false},   {"CON .X", "_CON .X", true}, {"A<B", "A_B", true},
        {"A?*", "A__", true},            {"AB.", "AB", true},         {"AB ", "AB", true},
        {"CON.", "_CON", true},          {". .", "_", true},          {"A/B", "A_B", false},
        {"..", "__", false},             {"", "_", false},            {"ポ|", "ポ_", true},
    };
    for (const SavedNameCase& c : cases) {
        const SavedName saved = savedname("DOWN\\", c.id);
        EXPECT_EQ(saved.name, c.name) << c.id;
        EXPECT_EQ(!saved.why.empty(), c.said) << c.id << ": " << saved.why;
    }
}

TEST(ForbiddenChar, FirstCharacterWindowsRefuses) {
    EXPECT_EQ(forbiddenchar("DOWN\\AK000001.DAT"), std::nullopt);
    EXPECT_EQ(forbiddenchar("TEST*.DATAK000001.DAT"), '*');
    EXPECT_EQ(forbiddenchar("A?\\<B"), '?');
    EXPECT_EQ(forbiddenchar("C:\\DOWN\\\"X"), '"');
    EXPECT_EQ(forbiddenchar("A\tB"), '\t');
    // The second byte of ソ (0x5C) and of ポ (0x7C) is part of its character.
    EXPECT_EQ(forbiddenchar("ソポ\\X"), std::nullopt);
    EXPECT_EQ(forbiddenchar("X|"), '|');
}

}  // namespace
}  // namespace tavro
