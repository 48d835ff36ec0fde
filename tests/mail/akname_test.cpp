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

}  // namespace
}  // namespace tavro
