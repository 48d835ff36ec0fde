#include "mail/repair.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

struct RepairCase {
    const char* name;
    std::string line;     // the line handed over
    std::string more;     // the mail's following lines
    std::string repaired;
    int breaks;           // how far the counter rises
    std::string next;     // the next line the mail gives afterwards ("" = none)
};

class RepairLine : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairLine, JoinsAndBreaks) {
    const RepairCase& c = GetParam();
    MailLines mail(c.more);
    uint16_t counter = 7;
    EXPECT_EQ(repair_line(c.line, mail, counter), c.repaired);
    EXPECT_EQ(counter, 7 + c.breaks);
    EXPECT_EQ(mail.next().value_or(""), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RepairLine,
    ::testing::Values(
        RepairCase{"Balanced", "\"ブレイド\",0,\"ケイ\"\n", "0\n", "\"ブレイド\",0,\"ケイ\"\n", 0, "0\n"},
        RepairCase{"ClosingQuoteOnTheNextLine", "\"ブレ\n", "イド\"\n0\n", "\"ブレイド\"\n", 0, "0\n"},
        RepairCase{"JoinedOverThreeLines", "\"A\n", "B\nC\"\n", "\"ABC\"\n", 0, ""},
        RepairCase{"GluedTexts", "\"ブレイド\"\"AK000001\"\n", "", "\"ブレイド\"\n\"AK000001\"\n", 1, ""},
        RepairCase{"NumberGluedToText", "4800\"ケイ\"\n", "", "4800\n\"ケイ\"\n", 1, ""},
        RepairCase{"SeveralBreaks", "1\"a\"\"b\",2\"c\"\n", "", "1\n\"a\"\n\"b\",2\n\"c\"\n", 3, ""},
        RepairCase{"EmptyTextThenText", "\"\"\"x\"\n", "", "\"\"\n\"x\"\n", 1, ""},
        RepairCase{"DigitBeforeQuoteInsideText", "\"AB1\"\n", "", "\"AB1\"\n", 0, ""},
        RepairCase{"DoubledQuoteInsideTextIsBroken", "\"a\"\"b\"\n", "", "\"a\"\n\"b\"\n", 1, ""},
        RepairCase{"JoinThenBreak", "\"A\n", "B\"\"C\"\n", "\"AB\"\n\"C\"\n", 1, ""},
        // The mail ends while the text is open: what came stays.
        RepairCase{"MailEndsInsideText", "\"open\n", "", "\"open\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepairLineBounds, JoiningPastFiveHundredTwelveBytesGivesNothing) {
    // 255 + 255 bytes join to 509 (the first line feed dropped); a third line
    // of 3 bytes makes 512 in all and still fits, one of 4 bytes does not and
    // is used up all the same.
    const std::string first = "\"" + std::string(253, 'a') + "\n";
    const std::string second = std::string(254, 'b') + "\n";
    {
        const std::string more = second + "c\"\nnext\n";
        MailLines mail(more);
        uint16_t counter = 0;
        std::string joined = repair_line(first, mail, counter);
        EXPECT_EQ(joined, "\"" + std::string(253, 'a') + std::string(254, 'b') + "c\"\n");
        EXPECT_EQ(joined.size(), 511u);
        EXPECT_EQ(mail.next().value_or(""), "next\n");
    }
    {
        const std::string more = second + "cc\"\nnext\n";
        MailLines mail(more);
        uint16_t counter = 0;
        EXPECT_EQ(repair_line(first, mail, counter), "");
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(mail.next().value_or(""), "next\n");
    }
}

TEST(RepairLineBounds, BreakPastFiveHundredElevenBytesGivesNothingButCounts) {
    // 510 bytes of balanced text whose glued quotes need two breaks: the
    // first fits (511 bytes), the second would not.
    std::string text = "\"a\"\"" + std::string(501, 'x') + "\"\"b\"\n";
    ASSERT_EQ(text.size(), 510u);
    MailLines mail("");
    uint16_t counter = 0;
    EXPECT_EQ(repair_line(text, mail, counter), "");
    EXPECT_EQ(counter, 2);
}

}  // namespace
}  // namespace tavro
