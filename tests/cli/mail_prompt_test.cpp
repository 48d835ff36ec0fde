// Prompted extraction (a mail file as a plain argument) and numbered
// extraction (-N) as a user sees them: the listing pass, the selection
// prompt answered on standard input, and the selection pass.
#include <gtest/gtest.h>

#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "support/utf8text.h"

namespace tavro::test {
namespace {

const std::string kPrompt = "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>";

class Prompted : public ::testing::Test {
protected:
    TempDir dir;
    void mail(const std::string& text) { writebytes(dir.file("mail.txt"), text); }
    std::string file(const std::string& name) { return readbytes(dir.file(name)); }
};

TEST_F(Prompted, OffersEachAkOnceAndSavesTheChosenSending) {
    const AkFixture first = mailfixture("AK000001");
    const AkFixture other = mailfixture("AK000002", "ジョウ");
    const AkFixture resent = mailfixture("AK000001", "ケイ", "第二版");
    mail(headerC("95/03/12 21:33", "TARO YAMADA") + mailak(first) + "\n" + headerC("95/03/13 10:00", "HANAKO") +
         mailak(other) + "\n" + headerC("95/03/14 18:45", "ＪＩＲＯ") + mailak(resent));

    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "...\n"
                       " 1 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :HANAKO \n"
                       " 2 AK000001 ブレイド  ／ケイ       ( KAI      ) 第二版       :JIRO \n" +
                           kPrompt + "...." + kMailRead);
    // Entry 2 is the AK's last sending, number 3 in the mail.
    EXPECT_EQ(file("AK000001.DAT"), savedak(resent));
    EXPECT_EQ(mtimeof(dir.file("AK000001.DAT")), "1995-03-14 18:45:00");
    EXPECT_FALSE(exists(dir.file("AK000002.DAT")));
    // The listing pass's list is gone: the list file holds the check run's
    // line for the saved file. The work file is gone too.
    EXPECT_EQ(file("_TAVRO.LST"), crlf(" 1 AK000001 ブレイド  ／ケイ       ( KAI      ) 第二版       \n"));
    EXPECT_FALSE(exists(dir.file("_TAVRO.$$$")));
}

TEST_F(Prompted, ReturnedMailIsListedWhenNotChecked) {
    // Prompted extraction does not look for the returned mark.
    mail(headerA("95/03/12 21:33", "返却 TARO") + mailak(mailfixture("AK000001")));
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "-\n");
    EXPECT_EQ(run.out, ".\n 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :返却 TARO \n" + kPrompt + ".." +
                           kMailRead);
    EXPECT_TRUE(exists(dir.file("AK000001.DAT")));
}

TEST_F(Prompted, EndOfInputSavesNothing) {
    mail(headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")));
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".\n 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n" + kPrompt + kMailRead);
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
}

TEST_F(Prompted, MailWithoutAksAsksNothing) {
    mail("0012 no AK in this mail\nJust text.\n");
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kMailRead);
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
}

TEST_F(Prompted, AkNumbersHaveGapsWhereAksWerePassedOver) {
    // AK 1 is up to date on disk, so it takes a number but no line; the
    // listed AK is number 2, and choosing entry 1 saves it.
    const AkFixture ak1 = mailfixture("AK000001");
    const AkFixture ak2 = mailfixture("AK000002", "ジョウ");
    writebytes(dir.file("AK000001.DAT"), "kept\r\n");
    setmtime(dir.file("AK000001.DAT"), 1995, 3, 12, 21, 33);
    mail(headerC("95/03/12 21:33", "TARO") + mailak(ak1) + "\n" + headerC("95/03/12 21:40", "TARO") + mailak(ak2));
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "1\n");
    EXPECT_EQ(run.out, "..\n 1 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" + kPrompt + "...." +
                           kMailRead);
    EXPECT_EQ(file("AK000001.DAT"), "kept\r\n");
    EXPECT_EQ(file("AK000002.DAT"), savedak(ak2));
}

TEST_F(Prompted, AkThatHoldsNoAkTakesNoNumberInEitherPass) {
    // AK 2 states value and money 0: it is given up in the listing pass and
    // in the selection pass alike, so entry 3 is the fourth AK of the mail.
    const AkFixture empty = mailfixture("AK000002").set(field::value, "0").set(field::money, "0");
    const AkFixture ak4 = mailfixture("AK000004", "ジョウ");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n" + mailak(empty) + "\n" +
         mailak(mailfixture("AK000003")) + "\n" + mailak(ak4));
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "....\n"
                       " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                       " 2 AK000003 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                       " 3 AK000004 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" +
                           kPrompt + "....." + kMailRead);
    EXPECT_EQ(file("AK000004.DAT"), savedak(ak4));
    EXPECT_FALSE(exists(dir.file("AK000003.DAT")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.$$$")));
}

class Numbered : public Prompted {};

TEST_F(Numbered, NamesFilesByNumberIgnoringHeaders) {
    // Headers are not looked at: no sender, no dates, and files keep the
    // time of their writing. Same name and pilot are one AK whatever the ID.
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    const AkFixture c = mailfixture("AK000009");
    writebytes(dir.file("QZAK_03.DAT"), "old\r\n");
    setmtime(dir.file("QZAK_03.DAT"), 2030, 1, 1, 0, 0);
    mail(headerA("95/03/12 21:33", "TARO") + mailak(a) + "\n" + headerA("95/03/12 21:40", "HANAKO") + mailak(b) +
         "\n" + mailak(c));

    const std::time_t before = std::time(nullptr);
    TavroRun run = runtavro(dir.path(), {"-S0", "-Nmail.txt"}, {}, "1-2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "...\n"
                       " 1          ブレイド  ／ジョウ     ( KAI      ) メモ         \n"
                       " 2          ブレイド  ／ケイ       ( KAI      ) メモ         \n" +
                           kPrompt + "..." + ".." + kMailRead);
    EXPECT_EQ(file("QZAK_02.DAT"), savedak(b));
    EXPECT_EQ(file("QZAK_03.DAT"), savedak(c));
    EXPECT_EQ(file("QZAK_03.bak"), "old\r\n");
    EXPECT_FALSE(exists(dir.file("QZAK_01.DAT")));
    const std::time_t saved = mtime(dir.file("QZAK_03.DAT"));
    EXPECT_GE(saved, before - 1);
    EXPECT_LT(saved, before + 24 * 3600);
}

// TAVRO_CONSOLE=utf-8 on a pipe: the list comes in UTF-8, and the answer is
// read as UTF-8 too. Its full-width "２" is no digit and, like an empty
// term, takes the first AK; the 2 after the comma takes the second.
TEST_F(Prompted, AForcedUtf8ConsoleReadsTheAnswerAsUtf8) {
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));
    const std::string answer = utf8(u8"２,2\n");
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {{"TAVRO_CONSOLE", "utf-8"}}, answer);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, cp932toutf8("..\n"
                                   " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                                   " 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" +
                                   kPrompt + "...." + kMailRead));
    EXPECT_EQ(file("AK000001.DAT"), savedak(a));
    EXPECT_EQ(file("AK000002.DAT"), savedak(b));
}

}  // namespace
}  // namespace tavro::test
