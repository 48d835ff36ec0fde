// The selection prompt and the overwrite question as a user meets them: on a
// terminal (a pseudo-terminal), where the answer line is typed and echoed
// and the overwrite key is read raw, without echo.
#include <gtest/gtest.h>
#include <termios.h>

#include "cli/mail_support.h"
#include "cli/pty_tavro.h"

namespace tavro::test {
namespace {

const std::string kPrompt = "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>";

// A mail from TARO with two AKs, the second flown by ジョウ.
struct TwoAkMail {
    AkFixture a = mailfixture("AK000001");
    AkFixture b = mailfixture("AK000002", "ジョウ");
    explicit TwoAkMail(const TempDir& dir) {
        writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));
    }
};

TEST(MailTerminal, SelectionPromptReadsTheTypedLine) {
    TempDir dir;
    const TwoAkMail mail(dir);
    const AkFixture& b = mail.b;

    Terminal term(dir.path(), {"-S0", "mail.txt"});
    ASSERT_TRUE(term.started());
    const std::string listed = "..\n"
                               " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                               " 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" +
                               kPrompt;
    ASSERT_TRUE(term.waitfor(crlf(listed))) << term.screen();
    ASSERT_TRUE(term.type("2\r"));  // Enter
    EXPECT_EQ(term.finish(), 0);
    // The terminal echoes the typed line.
    EXPECT_EQ(term.screen(), crlf(listed) + "2\r\n" + crlf("..." + kMailRead + "tavro: 2 found, 1 saved, 1 not chosen\n"));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(b));
}

// In a UTF-8 locale the terminal shows the list in UTF-8 and the answer is
// typed in UTF-8, here with the input method on: "２" is the digit 2, so
// the second AK alone is saved.
TEST(MailTerminal, AnswerTypedInJapaneseOnAUtf8Terminal) {
    TempDir dir;
    const TwoAkMail mail(dir);
    Terminal term(dir.path(), {"-S0", "mail.txt"}, {{"LANG", "C.UTF-8"}});
    ASSERT_TRUE(term.started());
    const std::string listed = utf8(u8"..\r\n"
                                    u8" 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \r\n"
                                    u8" 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \r\n") +
                               crlf(kPrompt);
    ASSERT_TRUE(term.waitfor(listed)) << term.screen();
    const std::string answer = utf8(u8"２");
    ASSERT_TRUE(term.type(answer + "\r"));
    EXPECT_EQ(term.finish(), 0);
    EXPECT_EQ(term.screen(),
              listed + answer + "\r\n" + utf8(u8"...\r\nメールの読み込みを終了しました。\r\ntavro: 2 found, 1 saved, 1 not chosen\r\n"));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(mail.b));
}

// On a Shift-JIS terminal the typed bytes come as they are: "１－２" (the
// full-width hyphen of the input method) is the range 1-2.
TEST(MailTerminal, FullWidthRangeTypedOnAShiftJisTerminal) {
    TempDir dir;
    const TwoAkMail mail(dir);
    Terminal term(dir.path(), {"-S0", "mail.txt"}, {{"LANG", "C"}});
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitfor(crlf(kPrompt))) << term.screen();
    ASSERT_TRUE(term.type(std::string("１－２") + "\r"));
    EXPECT_EQ(term.finish(), 0);
    EXPECT_NE(term.screen().find(crlf("\n...." + kMailRead + "tavro: 2 found, 2 saved\n")), std::string::npos)
        << term.screen();
    EXPECT_EQ(readbytes(dir.file("AK000001.DAT")), savedak(mail.a));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(mail.b));
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string after;  // what follows the question's arrow line, the summary line included
    bool saved;
};

class MailTerminalKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MailTerminalKey, OverwriteQuestionReadsOneKeyWithoutEcho) {
    TempDir dir;
    const AkFixture ak = mailfixture("AK000003", "KEI");
    writebytes(dir.file("mail.txt"), headerC("95/03/14 18:45", "TARO") + mailak(ak));
    writebytes(dir.file("AK000003.DAT"), "old\r\n");
    setmtime(dir.file("AK000003.DAT"), 1995, 3, 14, 18, 44);

    Terminal term(dir.path(), {"-S0", "-Mmail.txt", "-PILOTKEI"});
    ASSERT_TRUE(term.started());
    const std::string asked = ".\nデータを上書きしますか？(Yes/No/Quit)\nKEI                   ===> AK000003.DAT        ";
    ASSERT_TRUE(term.waitfor(crlf(asked))) << term.screen();
    ASSERT_TRUE(term.waitforcleared(ECHO));
    ASSERT_TRUE(term.type(GetParam().key));  // no Enter: the key alone answers
    EXPECT_EQ(term.finish(), 0);
    EXPECT_EQ(term.screen(), crlf(asked + GetParam().after));
    EXPECT_EQ(readbytes(dir.file("AK000003.DAT")), GetParam().saved ? savedak(ak) : "old\r\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, MailTerminalKey,
                         ::testing::Values(KeyCase{"Yes", "y", "\nSaved.\n." + kMailRead + "tavro: 1 found, 1 saved\n", true},
                                           KeyCase{"No", "n", "\n." + kMailRead + "tavro: 1 found, 0 saved, 1 not chosen\n", false},
                                           KeyCase{"Quit", "q", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro::test
