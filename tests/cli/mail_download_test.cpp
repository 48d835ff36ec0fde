// Automatic download (-M) as a user sees it: the console, the saved AK data
// files, their backups and their stamps. No weapon data is in use, so only
// the rule check (with its default limits) judges the AKs.
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/mail_support.h"
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

// The entries of a folder, but for hidden ones (the lock file that the
// Windows build keeps there).
std::size_t dirsize(const std::string& path) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(fspath(path))) {
        n += !e.path().filename().string().starts_with(".");
    }
    return n;
}

class Download : public ::testing::Test {
protected:
    TempDir dir;
    void mail(const std::string& text) { writebytes(dir.file("mail.txt"), text); }
    std::string file(const std::string& name) { return readbytes(dir.file(name)); }
    TavroRun download(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"-S0", "-Mmail.txt"};
        args.insert(args.end(), more.begin(), more.end());
        return runtavro(dir.path(), args);
    }
};

TEST_F(Download, SavesEachAkStampedWithItsMailAndSkipsReturnedMail) {
    const AkFixture first = mailfixture("AK000001");
    const AkFixture second = mailfixture("AK000002", "ジョウ");
    const AkFixture returned = mailfixture("AK000003");
    const AkFixture noheader = mailfixture("AK000004");
    // Mail text around the AKs is passed over; an AK with no header of its
    // own takes the date of the header before.
    mail("Mail reader capture\n" + headerC("95/03/12 21:33", "TARO YAMADA") + "Here is my AK.\n" +
         mailak(first) + "\n" + headerA("96/04/01 08:05", "HANAKO") + mailak(second) + "\n" +
         headerA("96/04/02 09:00", "MAILER 返却 TARO") + mailak(returned) + "\n" + mailak(noheader) +
         "\nbye\n");

    TavroRun run = download();
    EXPECT_EQ(run.status, 0);
    // Four AKs found, then the check run's dot for each of the three saved.
    EXPECT_EQ(run.out, "......." + kMailRead);
    EXPECT_EQ(file("AK000001.DAT"), savedak(first));
    EXPECT_EQ(mtimeof(dir.file("AK000001.DAT")), "1995-03-12 21:33:00");
    EXPECT_EQ(file("AK000002.DAT"), savedak(second));
    EXPECT_EQ(mtimeof(dir.file("AK000002.DAT")), "1996-04-01 08:05:00");
    EXPECT_FALSE(exists(dir.file("AK000003.DAT")));
    EXPECT_EQ(file("AK000004.DAT"), savedak(noheader));
    EXPECT_EQ(mtimeof(dir.file("AK000004.DAT")), "1996-04-02 09:00:00");
    EXPECT_FALSE(exists(dir.file("AK000001.bak")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.$$$")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.ERR")));
}

TEST_F(Download, SecondExtractionOfTheSameMailSavesNothing) {
    const AkFixture ak = mailfixture("AK000001");
    mail(headerC("21/07/20 12:00", "TARO") + mailak(ak));
    ASSERT_EQ(download().status, 0);
    EXPECT_EQ(mtimeof(dir.file("AK000001.DAT")), "2021-07-20 12:00:00");

    // The user edits the saved file; the same mail again leaves it alone.
    writebytes(dir.file("AK000001.DAT"), "edited\r\n");
    setmtime(dir.file("AK000001.DAT"), 2021, 7, 20, 12, 0);
    TavroRun again = download();
    EXPECT_EQ(again.out, ".." + kMailRead);
    EXPECT_EQ(file("AK000001.DAT"), "edited\r\n");
    EXPECT_FALSE(exists(dir.file("AK000001.bak")));
}

// A date "yy/mm/dd hh:mm" `seconds` from now (the tests run in UTC).
std::string datefromnow(long seconds) {
    const std::time_t t = std::time(nullptr) + seconds;
    char text[32];
    std::strftime(text, sizeof text, "%y/%m/%d %H:%M", std::gmtime(&t));
    return text;
}

// A mail dated far ahead of the run's clock is taken as sent now and said,
// so that a forged year does not make every later sending count as older.
TEST_F(Download, AMailDatedInTheFutureIsTakenAsSentNow) {
    const AkFixture forged = mailfixture("LANCER", "ケイ", "偽の日付"), later = mailfixture("LANCER", "ケイ", "本物");
    mail(headerC("70/01/01 00:00", "TARO") + mailak(forged));
    const std::string before = mtimeof(dir.file("mail.txt"));
    TavroRun run = download();
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.err.substr(0, 61), "tavro: MAIL.TXT: the mail from TARO is dated 2070/01/01 00:00") << run.err;
    EXPECT_NE(run.err.find(", later than this run's clock; taken as sent now, "), std::string::npos) << run.err;
    EXPECT_EQ(file("LANCER.DAT"), savedak(forged));
    EXPECT_GE(mtimeof(dir.file("LANCER.DAT")), before.substr(0, 16));
    EXPECT_LT(mtimeof(dir.file("LANCER.DAT")), "2070");

    // A genuine sending of two hours later takes its place.
    mail(headerC(datefromnow(2 * 3600), "TARO") + mailak(later));
    run = download();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(file("LANCER.DAT"), savedak(later));
    EXPECT_EQ(file("LANCER.bak"), savedak(forged));
}

// An AK without any date counts as newer than the saved file, unless the
// file holds it already: the same undated mail read again leaves the file
// and its backup as they are.
TEST_F(Download, AnUndatedAkTheFileHoldsIsNotSavedAgain) {
    const AkFixture ak = mailfixture("AK000001");
    writebytes(dir.file("AK000001.DAT"), "old\r\n");
    mail(mailak(ak));
    TavroRun run = download();
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(file("AK000001.bak"), "old\r\n");
    run = download();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 found, 0 saved, 1 not newer\n");
    EXPECT_EQ(file("AK000001.DAT"), savedak(ak));
    EXPECT_EQ(file("AK000001.bak"), "old\r\n");
    // Another text is still newer.
    mail(mailak(mailfixture("AK000001", "ケイ", "別")));
    EXPECT_EQ(download().err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(file("AK000001.bak"), savedak(ak));
}

TEST_F(Download, NewerMailReplacesTheFileAfterItsBackup) {
    writebytes(dir.file("AK000001.DAT"), "old\nfile\n");
    writebytes(dir.file("AK000001.bak"), "older backup\r\n");
    setmtime(dir.file("AK000001.DAT"), 2021, 7, 20, 11, 59);
    const AkFixture ak = mailfixture("AK000001");
    mail(headerC("21/07/20 12:00", "TARO") + mailak(ak));
    ASSERT_EQ(download().status, 0);
    EXPECT_EQ(file("AK000001.DAT"), savedak(ak));
    EXPECT_EQ(file("AK000001.bak"), "old\r\nfile\r\n");  // copied through text mode
    EXPECT_EQ(mtimeof(dir.file("AK000001.DAT")), "2021-07-20 12:00:00");
}

TEST_F(Download, BrokenAndGluedLinesAreRepaired) {
    const AkFixture ak = mailfixture("AK000001", "ケイ・ハヤミ");
    const std::vector<std::string> lines = maillines(ak);
    // A data line that ends in a number followed by one that opens with a
    // quoted text: glued, the number runs into the quote.
    std::size_t glue = 0;
    for (std::size_t k = 5; k + 1 < lines.size() && !glue; ++k) {
        char last = lines[k][lines[k].size() - 2];
        if (last >= '0' && last <= '9' && lines[k + 1][0] == '"') glue = k;
    }
    ASSERT_NE(glue, 0u);
    std::vector<std::string> damaged(lines.begin(), lines.begin() + 4);
    damaged.push_back("\"ケイ・\n");  // the pilot broken inside its quotes
    damaged.push_back("ハヤミ\"\n");
    damaged.insert(damaged.end(), lines.begin() + 5, lines.begin() + static_cast<long>(glue));
    damaged.push_back(lines[glue].substr(0, lines[glue].size() - 1) + lines[glue + 1]);
    damaged.insert(damaged.end(), lines.begin() + static_cast<long>(glue) + 2, lines.end());
    ASSERT_EQ(damaged.size(), lines.size());
    mail(headerC("95/03/12 21:33", "TARO") + joinlines(damaged));

    TavroRun run = download();
    EXPECT_EQ(run.out, ".." + kMailRead);
    // The pilot comes back as one line, the glued lines as two.
    EXPECT_EQ(file("AK000001.DAT"), savedak(ak));
}

TEST_F(Download, BrokenNameOrIdGivesTheAkUp) {
    // Lines 2 and 3 must hold their closing quote as they arrive.
    std::vector<std::string> lines = maillines(mailfixture("AK000001"));
    lines[1] = "\"ブレ\n";
    lines.insert(lines.begin() + 2, "イド\"\n");
    mail(headerC("95/03/12 21:33", "TARO") + joinlines(lines) + "\n" + mailak(mailfixture("AK000002")));
    TavroRun run = download();
    EXPECT_EQ(run.out, ".." + kMailRead);  // no dot for the first, none of its lines is an AK
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_TRUE(exists(dir.file("AK000002.DAT")));
}

TEST_F(Download, CompletenessRule) {
    std::vector<std::string> short65 = maillines(mailfixture("AK000065"));
    short65.pop_back();
    std::vector<std::string> long67 = maillines(mailfixture("AK000067"));
    long67.push_back("0,0,0\n");
    std::vector<std::string> long67q = maillines(mailfixture("AK00067Q"));
    long67q.push_back("\"x\"\n");
    mail(headerC("95/03/12 21:33", "TARO") + joinlines(short65) + "\n" + joinlines(long67) + "\n" +
         joinlines(long67q) + "\n");

    TavroRun run = download();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              ".\nAK000065:65:機体データに異常が確認されました。\n"
              "."
              ".\nAK00067Q:67:機体データに異常が確認されました。\n"
              "." +
                  kMailRead);
    EXPECT_FALSE(exists(dir.file("AK000065.DAT")));
    // A 67th line that begins with a digit: complete, written with 66 lines.
    EXPECT_EQ(file("AK000067.DAT"), savedak(mailfixture("AK000067")));
    EXPECT_FALSE(exists(dir.file("AK00067Q.DAT")));
}

TEST_F(Download, HeaderRightAfterAnAkEndsItsDataAndIsNotRead) {
    // The header line that ends the first AK's data is consumed: its date
    // is never read, so the second AK has no date of its own and counts as
    // newer than a file stamped with that very date. It is saved with the
    // date of the header before.
    writebytes(dir.file("AK000002.DAT"), "old\r\n");
    setmtime(dir.file("AK000002.DAT"), 2021, 7, 20, 12, 0);
    const AkFixture first = mailfixture("AK000001");
    const AkFixture second = mailfixture("AK000002");
    mail(headerC("21/07/19 10:00", "TARO") + mailak(first) + headerA("21/07/20 12:00", "HANAKO") +
         mailak(second));
    TavroRun run = download();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file("AK000002.DAT"), savedak(second));
    EXPECT_EQ(file("AK000002.bak"), "old\r\n");
    EXPECT_EQ(mtimeof(dir.file("AK000002.DAT")), "2021-07-19 10:00:00");
}

TEST_F(Download, EscapeLineEndsTheScan) {
    // The empty line ends the first AK's data; the ESC line after it is
    // then looked at on its own.
    mail(headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n\x1B[0m\n" +
         mailak(mailfixture("AK000002")));
    TavroRun run = download();
    EXPECT_EQ(run.out, ".." + kMailRead);
    EXPECT_TRUE(exists(dir.file("AK000001.DAT")));
    EXPECT_FALSE(exists(dir.file("AK000002.DAT")));
}

TEST_F(Download, FileNamesFromIdsStayInTheDownloadDirectory) {
    ASSERT_TRUE(test::makedir(dir.file("down")));
    const AkFixture slash = mailfixture("../AK");
    const AkFixture wide = mailfixture("ＡＫ０００００９", "ジョウ");  // narrowed, cut to 8 bytes
    const AkFixture colon = mailfixture("C:\\X", "ゲン");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(slash) + "\n" + mailak(wide) + "\n" + mailak(colon));

    TavroRun run = download({"DOWN\\"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "..." + kMailRead);
    // A name that would begin with "." begins with "_", so that it is no
    // hidden file.
    EXPECT_EQ(file("down/___AK.DAT"), savedak(slash));
    EXPECT_EQ(file("down/AK000009.DAT"), savedak(wide));
    EXPECT_EQ(file("down/C__X.DAT"), savedak(colon));
    EXPECT_FALSE(exists(dir.file("AK.DAT")));
}

TEST_F(Download, InternetMailAkWithTooLongAnIdIsPassedOverNamingItsMessage) {
#if defined(_WIN32) || !TAVRO_HAS_MAILBOX
    GTEST_SKIP() << "the mbox is made by Python's email package on the Linux build's side";
#else
    // Three entry mails, the second's AK with a 17-byte ID: its sender and
    // date (in local time, UTC here) are named, and the third is saved.
    const std::string made = "python3 " TAVRO_SOURCE_DIR "/tests/mail/gen/longid_mbox.py '" + dir.file("entries.mbox") + "'";
    ASSERT_EQ(std::system(made.c_str()), 0);
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mentries.mbox"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "..IDが長すぎます。:ABCDEFGHIJKLMNOPQ\n..." + kMailRead);
    EXPECT_EQ(run.err,
              "tavro: ENTRIES.MBOX: AK 2 of the mail (ID ABCDEFGHIJKLMNOPQ, pilot ゲン), in the mail from HANAKO of "
              "2026/11/11 12:30: the ID is longer than 16 bytes; the AK was not taken\n"
              "tavro: 3 found, 2 saved\n");
    EXPECT_TRUE(exists(dir.file("AK000001.DAT")));
    EXPECT_EQ(mtimeof(dir.file("AK000003.DAT")), "2026-11-12 12:30:00");
#endif
}

TEST_F(Download, IdsWindowsRefusesAreSavedUnderOneSafeName) {
    // The same names on every system, each said on standard error; the
    // check run then reads them under those names.
    struct Case {
        const char* id;
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"CON", "_CON", "is the name of a device on Windows"},
        {"nul.txt", "_nul.txt", "is the name of a device on Windows"},
        {"AUX", "_AUX", "is the name of a device on Windows"},
        {"PRN", "_PRN", "is the name of a device on Windows"},
        {"COM1", "_COM1", "is the name of a device on Windows"},
        {"LPT9", "_LPT9", "is the name of a device on Windows"},
        {"CONIN$", "_CONIN$", "is the name of a device on Windows"},
        {"CONOUT$", "_CONOUT$", "is the name of a device on Windows"},
        {"A<B>C", "A_B_C", "holds a character that a Windows file name cannot hold"},
        {"A|B?C*D", "A_B_C_D", "holds a character that a Windows file name cannot hold"},
        {"AB.", "AB", "ends in a dot or a blank, which Windows drops"},
        {"CD ", "CD", "ends in a dot or a blank, which Windows drops"},
        {"COM2. ", "_COM2", "ends in a dot or a blank, which Windows drops and is the name of a device on Windows"},
    };
    ASSERT_TRUE(test::makedir(dir.file("down")));
    std::string text = headerC("95/03/12 21:33", "TARO");
    std::string said;
    for (const Case& c : cases) {
        text += mailak(mailfixture(c.id)) + "\n";
        said += std::string("tavro: DOWN\\") + c.file + ".DAT: the AK ID " + c.id + " " + c.why +
                "; the AK is saved under this name\n";
    }
    // Names any system takes, and IDs whose separators go, are not said.
    text += mailak(mailfixture("COM10")) + "\n" + mailak(mailfixture("A/B"));
    mail(text);
    const int count = static_cast<int>(std::size(cases)) + 2;

    TavroRun run = download({"DOWN\\", "DOWN\\*.DAT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(2 * static_cast<std::size_t>(count), '.') + kMailRead);
    EXPECT_EQ(run.err, said + text::cformat("tavro: %d found, %d saved\n", count, count));
    for (const Case& c : cases) {
        EXPECT_EQ(file(std::string("down/") + c.file + ".DAT"), savedak(mailfixture(c.id))) << c.id;
    }
    EXPECT_EQ(file("down/COM10.DAT"), savedak(mailfixture("COM10")));
    EXPECT_EQ(file("down/A_B.DAT"), savedak(mailfixture("A/B")));
    EXPECT_EQ(dirsize(dir.file("down")), static_cast<std::size_t>(count));
    // The files read as the AKs they hold, each under its file's name.
    EXPECT_NE(file("_TAVRO.LST").find("_CONOUT$ ブレイド"), std::string::npos) << file("_TAVRO.LST");
}

TEST_F(Download, NameWindowsRefusesFromTheDownloadDirectoryIsNotSaved) {
    // The download directory is a plain prefix: "TEST*.DAT" gives names
    // that no Windows file may have, refused on every system alike.
    const AkFixture ak = mailfixture("AK000001");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(ak) + "\n" + mailak(mailfixture("AK000002")));
    TavroRun run = download({"TEST*.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ".." + kMailRead);
    EXPECT_EQ(run.err,
              "tavro: TEST*.DATAK000001.DAT: a file name cannot hold \"*\" on Windows; the AK was not saved\n"
              "tavro: TEST*.DATAK000002.DAT: a file name cannot hold \"*\" on Windows; the AK was not saved\n"
              "tavro: 2 found, 0 saved\n");
    EXPECT_EQ(dirsize(dir.path()), 1u);  // the mail alone
}

TEST_F(Download, EveryAkIsSavedAlsoPastTheSixtyFourth) {
    // The selection prompt offers at most 64 AKs; the download has no such
    // limit. At 64 and below nothing differs.
    for (int count : {64, 200}) {
        TempDir fresh;
        std::string text;
        std::vector<AkFixture> aks;
        for (int n = 1; n <= count; ++n) {
            aks.push_back(mailfixture(text::cformat("AK%06d", n)));
            text += headerC(text::cformat("95/03/%02d 21:%02d", 1 + n % 28, n % 60), "TARO") + mailak(aks.back()) +
                    "\n";
        }
        writebytes(fresh.file("mail.txt"), text);
        TavroRun run = runtavro(fresh.path(), {"-S0", "-Mmail.txt"});
        EXPECT_EQ(run.status, 0) << count;
        EXPECT_EQ(run.out, std::string(2 * count, '.') + kMailRead) << count;
        EXPECT_EQ(run.err, text::cformat("tavro: %d found, %d saved\n", count, count));
        for (int n = 1; n <= count; ++n) {
            const std::string name = text::cformat("AK%06d.DAT", n);
            ASSERT_EQ(readbytes(fresh.file(name)), savedak(aks[static_cast<std::size_t>(n - 1)])) << name;
            ASSERT_EQ(mtimeof(fresh.file(name)), text::cformat("1995-03-%02d 21:%02d:00", 1 + n % 28, n % 60)) << name;
        }
        // The same mail again finds every file up to date (the dots are the
        // mail's AKs and the check run's files).
        TavroRun again = runtavro(fresh.path(), {"-S0", "-Mmail.txt"});
        EXPECT_EQ(again.out, std::string(2 * count, '.') + kMailRead);
        EXPECT_EQ(again.err, text::cformat("tavro: %d found, 0 saved, %d not newer\n", count, count));
    }
}

TEST_F(Download, AkPastTheSixtyFourthIsCheckedLikeTheOthers) {
    // AK 71 is above -MAX: refused with its entry in the error
    // report; the AK that holds no AK takes no number.
    std::string text = headerC("95/03/12 21:33", "TARO");
    for (int n = 1; n <= 69; ++n) text += mailak(mailfixture(text::cformat("AK%06d", n))) + "\n";
    text += mailak(mailfixture("AK000000").set(field::value, "0").set(field::money, "0")) + "\n";
    text += mailak(mailfixture("AK000070")) + "\n" +
            mailak(mailfixture("AK000071").set(field::value, "14000"));
    mail(text);
    TavroRun run = download({"-MAX13000"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(exists(dir.file("AK000069.DAT")));
    EXPECT_TRUE(exists(dir.file("AK000070.DAT")));
    EXPECT_FALSE(exists(dir.file("AK000071.DAT")));
    EXPECT_TRUE(file("_TAVRO.ERR").starts_with("71 AK000071 ")) << file("_TAVRO.ERR");
    EXPECT_EQ(run.err, "tavro: 72 found, 70 saved (see _TAVRO.ERR)\n");
}

TEST_F(Download, AkWithTooLongAnIdIsPassedOverAndTheRestSaved) {
    // Its ID does not fit the AK record: the program's message, the mail
    // and the AK named on standard error (never the run's own work file),
    // and the AKs after it are still saved.
    const AkFixture first = mailfixture("AK000001"), third = mailfixture("AK000003", "ジョウ");
    mail(headerC("95/03/12 21:33", "TARO YAMADA") + mailak(first) + "\n" + headerC("95/03/13 10:05", "HANAKO") +
         mailak(mailfixture("ABCDEFGHIJKLMNOPQ", "ゲン")) + "\n" + headerC("95/03/14 18:45", "JIRO") + mailak(third));
    TavroRun run = download();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "..IDが長すぎます。:ABCDEFGHIJKLMNOPQ\n..." + kMailRead);
    EXPECT_EQ(run.err,
              "tavro: MAIL.TXT: AK 2 of the mail (ID ABCDEFGHIJKLMNOPQ, pilot ゲン), in the mail from HANAKO of "
              "1995/03/13 10:05: the ID is longer than 16 bytes; the AK was not taken\n"
              "tavro: 3 found, 2 saved\n");
    EXPECT_EQ(file("AK000001.DAT"), savedak(first));
    EXPECT_EQ(file("AK000003.DAT"), savedak(third));
    EXPECT_EQ(mtimeof(dir.file("AK000003.DAT")), "1995-03-14 18:45:00");
    EXPECT_FALSE(exists(dir.file("ABCDEFGH.DAT")));
}

TEST_F(Download, FilesAreFoundInAnyCaseAlsoThoseTheRunSaved) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows finds names whatever their case itself";
#else
    // An older file under a small-letter name is the target of its AK; an
    // AK sent under an ID of small letters and again in capitals is one file.
    writebytes(dir.file("ak000001.dat"), "old\r\n");
    setmtime(dir.file("ak000001.dat"), 1995, 1, 1, 0, 0);
    const AkFixture first = mailfixture("AK000001");
    const AkFixture small = mailfixture("ak000002");
    const AkFixture capital = mailfixture("AK000002", "ケイ", "第二版");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" + headerC("95/03/13 10:00", "TARO") +
         mailak(small) + "\n" + headerC("95/03/14 18:45", "TARO") + mailak(capital));
    TavroRun run = download();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file("ak000001.dat"), savedak(first));
    EXPECT_EQ(file("AK000001.bak"), "old\r\n");
    EXPECT_EQ(file("ak000002.DAT"), savedak(capital));
    EXPECT_EQ(mtimeof(dir.file("ak000002.DAT")), "1995-03-14 18:45:00");
    EXPECT_EQ(file("AK000002.bak"), savedak(small));
    EXPECT_FALSE(exists(dir.file("AK000002.DAT")));
#endif
}

TEST_F(Download, MailFileThatCannotBeRead) {
    TavroRun run = runtavro(dir.path(), {"-Mnone.txt"});
    EXPECT_EQ(run.out, "ファイル読み込み失敗。:NONE.TXT\n");
    EXPECT_EQ(run.status, 255);
}

TEST_F(Download, WorkFileIsNotFollowedThroughALink) {
    // The work file is made anew under a name of the run's own: a link
    // left at the name "_TAVRO.$$$" is neither followed nor touched.
    ASSERT_TRUE(test::makedir(dir.file("tmp")));
    writebytes(dir.file("victim.txt"), "precious\n");
    TAVRO_LINK_OR_SKIP("../victim.txt", dir.file("tmp/_TAVRO.$$$"));
    const AkFixture ak = mailfixture("AK000001");
    mail(headerC("95/03/12 21:33", "TARO") + mailak(ak));
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt"}, {{"TEMP", "tmp"}});
    EXPECT_EQ(run.out, ".." + kMailRead);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file("victim.txt"), "precious\n");
    EXPECT_EQ(file("AK000001.DAT"), savedak(ak));
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(fspath(dir.file("tmp/_TAVRO.$$$")), ec)));
}

TEST_F(Download, ChosenAkWithAFindingIsNotSaved) {
    // A value above the limit of -MAX: the rule check reports it.
    mail(headerC("95/03/12 21:33", "TARO") + mailak(mailfixture("AK000001")) + "\n" +
         mailak(mailfixture("AK000002").set(field::value, "500")));
    TavroRun run = download({"-MAX1000"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(exists(dir.file("AK000002.DAT")));
    ASSERT_TRUE(exists(dir.file("_TAVRO.ERR")));
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_NE(file("_TAVRO.ERR").find(" 1 AK000001 "), std::string::npos);
}

}  // namespace
}  // namespace tavro::test
