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
// read as UTF-8 too. Its full-width "２" is the digit 2, as the input method
// typed it: the second AK alone (bytes read unconverted would be no digit
// and take the first).
TEST_F(Prompted, AForcedUtf8ConsoleReadsTheAnswerAsUtf8) {
    const AkFixture a = mailfixture("AK000001");
    const AkFixture b = mailfixture("AK000002", "ジョウ");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(a) + "\n" + mailak(b));
    const std::string answer = utf8(u8"２\n");
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {{"TAVRO_CONSOLE", "utf-8"}}, answer);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, cp932toutf8("..\n"
                                   " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                                   " 2 AK000002 ブレイド  ／ジョウ     ( KAI      ) メモ         :TARO \n" +
                                   kPrompt + "..." + kMailRead));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(file("AK000002.DAT"), savedak(b));
}

// A mail of `count` AKs from TARO, one header each (of a form that
// numbered extraction cannot take for an AK): AK n has the ID
// AK00000n and the name N00n (numbered extraction tells AKs apart by name
// and pilot).
std::string manyaks(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        const AkFixture ak = mailfixture(text::cformat("AK%06d", n)).set(field::name, text::cformat("N%03d", n));
        text += headerA("95/03/12 21:33", "TARO") + mailak(ak) + "\n";
    }
    return text;
}

// The lines of the selection buffer for AKs from..to of manyaks.
std::string offered(int from, int to, bool numbered = false) {
    std::string lines;
    for (int n = from; n <= to; ++n) {
        const std::string id = numbered ? std::string(" ") : text::cformat("AK%06d", n);
        lines += text::cformat("%2d %-8s N%03d      ／ケイ       ( KAI      ) メモ         %s\n", n, id.c_str(), n,
                               numbered ? "" : ":TARO ");
    }
    return lines;
}

TEST_F(Prompted, AksPastTheSixtyFourthAreCountedAndTheWayToTakeThemSaid) {
    // The buffer and the answer stay as they were; standard error says how
    // many AKs cannot be chosen, and that the download takes them. At 64
    // nothing is said.
    const std::string eob = "**************** End Of Buffer ***************\n";
    struct Case {
        int count;
        std::vector<std::string> args;
        std::string buffer;
        std::string said;
    };
    const Case cases[] = {
        {64, {"-S0", "mail.txt"}, offered(1, 64), ""},
        {70, {"-S0", "mail.txt", "DOWN\\"}, offered(1, 64) + eob,
         "tavro: 6 AKs of the mail lie past the 64 that can be chosen here; -Mmail.TXT DOWN\\ takes every AK of the "
         "mail\n"},
        {65, {"-S0", "-Nmail.txt"}, offered(1, 64, true) + eob,
         "tavro: 1 AK of the mail lies past the 64 that can be chosen here; -MMAIL.TXT takes every AK of the mail, "
         "saved under their IDs\n"},
    };
    ASSERT_TRUE(makedir(dir.file("DOWN")));
    for (const Case& c : cases) {
        mail(manyaks(c.count));
        TavroRun run = runtavro(dir.path(), c.args, {}, "64-\n");
        EXPECT_EQ(run.status, 0);
        const std::string listed = std::string(static_cast<std::size_t>(c.count), '.') + "\n" + c.buffer + kPrompt;
        EXPECT_EQ(run.out.substr(0, listed.size()), listed) << c.count;
        EXPECT_EQ(run.err, c.said + "tavro: " + std::to_string(c.count) + " found, 1 saved, " +
                               std::to_string(c.count - 1) + " not chosen\n")
            << c.count;
    }
}

TEST_F(Prompted, AkWithTooLongAnIdIsSaidOnceAndTakesNoNumber) {
    // The listing pass says it; the selection pass passes it over again
    // without a word, numbering the AKs alike, so entry 2 is the third AK.
    const AkFixture third = mailfixture("AK000003", "ジョウ");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n" + headerC("95/03/13 10:05", "HANAKO") +
         mailak(mailfixture("ABCDEFGHIJKLMNOPQ")) + "\n" + headerC("95/03/14 18:45", "JIRO") + mailak(third));
    TavroRun run = runtavro(dir.path(), {"-S0", "mail.txt"}, {}, "2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "..IDが長すぎます。:ABCDEFGHIJKLMNOPQ\n.\n"
                       " 1 AK000001 ブレイド  ／ケイ       ( KAI      ) メモ         :TARO \n"
                       " 2 AK000003 ブレイド  ／ジョウ     ( KAI      ) メモ         :JIRO \n" +
                           kPrompt + "...." + kMailRead);
    EXPECT_EQ(run.err,
              "tavro: mail.TXT: AK 2 of the mail (ID ABCDEFGHIJKLMNOPQ, pilot ケイ), in the mail from HANAKO of "
              "1995/03/13 10:05: the ID is longer than 16 bytes; the AK was not taken\n"
              "tavro: 3 found, 1 saved, 1 not chosen\n");
    EXPECT_EQ(file("AK000003.DAT"), savedak(third));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
}

}  // namespace
}  // namespace tavro::test
