#include "mail/header.h"

#include <gtest/gtest.h>

#include "support/paramname.h"

namespace tavro {
namespace {

// `text` placed at `column` of a line of blanks.
std::string put(std::string line, std::size_t column, const std::string& text) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
    return line;
}

struct FormCase {
    std::string line;
    char form;
    std::size_t datecolumn, textcolumn;
    int textline;
};

class HeaderForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(HeaderForms, RecognisedAtTheirColumnsAndDated) {
    const FormCase& c = GetParam();
    std::optional<HeaderForm> form = matchheader(c.line);
    ASSERT_TRUE(form) << c.line;
    EXPECT_EQ(form->form, c.form);
    EXPECT_EQ(form->datecolumn, c.datecolumn);
    EXPECT_EQ(form->textcolumn, c.textcolumn);
    EXPECT_EQ(form->textline, c.textline);
    MailDate d = readmaildate(c.line, form->datecolumn);
    EXPECT_EQ(d.year, 15);  // 95
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 12);
    EXPECT_EQ(d.hour, 21);
    EXPECT_EQ(d.minute, 33);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HeaderForms,
    ::testing::Values(FormCase{put("No.0012  Subject: AK", 40, "95/03/12 21:33") + "\n", 'A', 40, 10, 1},
                      FormCase{"mail 95/03/12 21:33 TARO\n", 'B', 5, 20, 0},
                      FormCase{"0012 95/03/12 21:33" + std::string(20, ' ') + "TARO\n", 'C', 5, 40, 0},
                      FormCase{"Date:  95-03-12 21:33:07 " + std::string(10, ' ') + "TARO\n", 'D', 7, 35, 0},
                      FormCase{"Time: 95/03/12 21:33 : sent\n", 'E', 6, 6, 1},
                      FormCase{put("Message 12 of 40, received", 25, "95/03/12 21:33:07") + "\n", 'F', 25, 13, 2}),
    tavro::test::numbered(&FormCase::line));

TEST(HeaderForms, NearMissesAreNoHeaders) {
    for (const std::string& line : {
             std::string("mail 95/03/12 21.33 TARO\n"),      // no colon at 16
             std::string("Time: 95/03/12 21:33\n"),          // E needs a colon at 21
             std::string("0012 95/03/1"),                     // the colon's column is past the end
             std::string(""),
             std::string("12000,3000\n"),
         }) {
        EXPECT_FALSE(matchheader(line)) << line;
    }
    // Form B needs "mail" in front; without it the same columns are form C.
    EXPECT_EQ(matchheader("MAIL 95/03/12 21:33 TARO\n")->form, 'C');
    // Form A is tried before B and C.
    EXPECT_EQ(matchheader(put("mail 95/03/12 21:33", 40, "95/03/12 21:33"))->form, 'A');
}

TEST(MailDate, TwoDigitYearsAndLooseNumbers) {
    EXPECT_EQ(readmaildate("80/01/01 00:00", 0).year, 0);
    EXPECT_EQ(readmaildate("99/12/31 23:59", 0).year, 19);
    EXPECT_EQ(readmaildate("00/01/01 00:00", 0).year, 20);
    EXPECT_EQ(readmaildate("79/01/01 00:00", 0).year, 99);
    // Each number from its own two bytes: a leading blank is skipped, no
    // digit reads 0, and a column past the end reads 0.
    MailDate d = readmaildate("96/ 3/x1 9:5", 0);
    EXPECT_EQ(d.year, 16);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 0);
    EXPECT_EQ(d.hour, 9);
    EXPECT_EQ(d.minute, 0);
}

TEST(SenderText, NarrowedCutAndCleaned) {
    EXPECT_EQ(sendertext("mail 95/03/12 21:33 TARO\n", 20), "TARO ");  // the line feed becomes a blank
    EXPECT_EQ(sendertext("From:     ＴＡＲＯ　ＹＡＭＡＤＡ　ＪＵＮＩＯＲ\n", 10), "TARO YAMADA JUNI");
    // A lead byte as the sixteenth byte: a kanji cut in half.
    EXPECT_EQ(sendertext("From:     ABCDEFGHIJKLMNO山田\n", 10), "ABCDEFGHIJKLMNO ");
    EXPECT_EQ(sendertext("short\n", 10), "");
    EXPECT_EQ(sendertext("0123456789", 10), "");
}

TEST(ReturnedMark, FoundFromTheTextColumnAtAnyByte) {
    EXPECT_TRUE(hasreturnedmark("From:     返却 MAILER\n", 10));
    EXPECT_TRUE(hasreturnedmark("From:     MAILER(返却)\n", 10));
    EXPECT_FALSE(hasreturnedmark("返却:     MAILER\n", 10));  // before the text column
    EXPECT_FALSE(hasreturnedmark("From:     返送\n", 10));
    EXPECT_FALSE(hasreturnedmark("short", 10));
}

}  // namespace
}  // namespace tavro
