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

TEST(MailTerminal, SelectionPromptReadsTheTypedLine) {
    TempDir dir;
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));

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
    EXPECT_EQ(term.screen(), crlf(listed) + "2\r\n" + crlf("..." + kMailRead + "tavro: 2 found, 1 saved\n"));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(readbytes(dir.file("AK000002.DAT")), savedak(b));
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
                                           KeyCase{"No", "n", "\n." + kMailRead + "tavro: 1 found, 0 saved\n", false},
                                           KeyCase{"Quit", "q", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro::test
