// The pilot filter (-PILOT) as a user sees it: only the last AK of the named
// pilot is kept and saved after the scan, asking before it replaces a file.
#include <gtest/gtest.h>

#include "cli/mail_support.h"
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

// Runs the tavro program with the pilot option in a temporary directory and compares its console
// text, and mostly its exit status and files, with exact expected values. The fixture's
// constructor writes a mail of three AKs. A test may then rewrite that mail or plant files beside
// it, and this must come before the run, which works on the directory as it stands. The overwrite
// cases share one test body fed from a table of answers, with an older file put in place first.
// The constants here are pieces of console text that the expectations join together.
const std::string kQuestion = "\nデータを上書きしますか？(Yes/No/Quit)\n";
// The file name is padded to 20 columns, here 12 characters and 8 spaces. Tests that save under
// another name spell the line out with their own padding.
const std::string kArrow = "KEI                   ===> AK000003.DAT        ";

class Pilot : public ::testing::Test {
protected:
    TempDir dir;
    // KEI sends twice, with JOE between. The two KEI fixtures differ in ID and text, so comparing
    // a saved file with savedak(last) shows which one was kept.
    const AkFixture first = mailfixture("AK000001", "KEI", "v1");
    const AkFixture other = mailfixture("AK000002", "JOE");
    const AkFixture last = mailfixture("AK000003", "KEI", "v2");

    Pilot() {
        writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" +
                                             headerC("95/03/13 10:00", "JOE") + mailak(other) + "\n" +
                                             headerC("95/03/14 18:45", "TARO") + mailak(last) + "\n");
    }
    std::string file(const std::string& name) { return readbytes(dir.file(name)); }
    // The extra arguments follow -PILOTKEI, so a plain one such as AK?.DAT names the output file.
    // With the default empty input, a question meets end of input.
    TavroRun pilot(std::vector<std::string> more = {}, const std::string& input = "") {
        std::vector<std::string> args{"-S0", "-Mmail.txt", "-PILOTKEI"};
        args.insert(args.end(), more.begin(), more.end());
        return runtavro(dir.path(), args, {}, input);
    }
    // The file is dated 18:44, one minute before the header of the last AK (18:45). It therefore
    // counts as older than the mail, and replacing it raises the question.
    void oldfile() {
        writebytes(dir.file("AK000003.DAT"), "old\r\n");
        setmtime(dir.file("AK000003.DAT"), 1995, 3, 14, 18, 44);
    }
};

TEST_F(Pilot, SavesTheLastAkOfThePilotUnderItsId) {
    TavroRun run = pilot();
    EXPECT_EQ(run.status, 0);
    // A dot for every AK found, the pilot's or not; then the save, and the
    // check run's dot for the saved file.
    EXPECT_EQ(run.out, "...\n" + kArrow + "Saved.\n." + kMailRead);
    EXPECT_EQ(file("AK000003.DAT"), savedak(last));
    EXPECT_EQ(mtimeof(dir.file("AK000003.DAT")), "1995-03-14 18:45:00");
    EXPECT_FALSE(exists(dir.file("AK000001.DAT")));
    EXPECT_FALSE(exists(dir.file("AK000002.DAT")));
    // A backup appears only when an existing file is replaced, and here there was none.
    EXPECT_FALSE(exists(dir.file("AK000003.bak")));
}

TEST_F(Pilot, LastAkOfThePilotPastTheSixtyFourthIsSaved) {
    std::string text = headerC("95/03/12 21:33", "TARO");
    for (int n = 1; n <= 150; ++n) {
        // KEI gets numbers 50, 100 and 150 and JOE the rest, so the AK to keep is the 150th, well
        // past 64.
        text += mailak(mailfixture(text::cformat("AK%06d", n), n % 50 == 0 ? "KEI" : "JOE")) + "\n";
    }
    writebytes(dir.file("mail.txt"), text);
    TavroRun run = pilot();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(150, '.') + "\nKEI                   ===> AK000150.DAT        Saved.\n." + kMailRead);
    EXPECT_EQ(file("AK000150.DAT"), savedak(mailfixture("AK000150", "KEI")));
}

TEST_F(Pilot, FileNameWindowsRefusesIsNotSaved) {
    TavroRun run = pilot({"AK?.DAT"});
    EXPECT_EQ(run.status, 255);
    // The refusal comes after the scan and the arrow line, so the three dots are still printed,
    // but the closing message is not.
    EXPECT_EQ(run.out, "...\nKEI                   ===> AK?.DAT             \nファイルの書き込みに失敗しました。:AK?.DAT\n");
    EXPECT_EQ(run.err, "tavro: AK?.DAT: a file name cannot hold \"?\" on Windows; the AK was not saved\n");
    EXPECT_FALSE(exists(dir.file("AK?.DAT")));
}

TEST_F(Pilot, IdWindowsRefusesGivesTheFileOneSafeName) {
    const AkFixture con = mailfixture("CON", "KEI");
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(con));
    TavroRun run = pilot();
    // Unlike a refused file name given by the user, an unusable ID is no failure: the name gets a
    // leading underscore and the status stays 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".\nKEI                   ===> _CON.DAT            Saved.\n." + kMailRead);
    EXPECT_EQ(run.err, "tavro: _CON.DAT: the AK ID CON is the name of a device on Windows; the AK is saved under "
                       "this name\ntavro: 1 found, 1 saved\n");
    EXPECT_EQ(file("_CON.DAT"), savedak(con));
}

struct Answer {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string console;  // after the scan's dots
    // True expects the new AK with the old bytes in the .bak file; false expects the old file
    // untouched and no backup.
    bool saved;
    int status;
};

class PilotOverwrite : public Pilot, public ::testing::WithParamInterface<Answer> {};

TEST_P(PilotOverwrite, AnswersTheQuestion) {
    oldfile();
    const Answer& a = GetParam();
    TavroRun run = pilot(a.options, a.input);
    EXPECT_EQ(run.status, a.status);
    EXPECT_EQ(run.out, "..." + a.console);
    if (a.saved) {
        EXPECT_EQ(file("AK000003.DAT"), savedak(last));
        EXPECT_EQ(file("AK000003.bak"), "old\r\n");
    } else {
        EXPECT_EQ(file("AK000003.DAT"), "old\r\n");
        EXPECT_FALSE(exists(dir.file("AK000003.bak")));
    }
}

// QY and QN settle the matter without the question, and QN wins even with a "y" waiting on input.
// Otherwise only y or Y saves; another key or end of input keeps the old file.
INSTANTIATE_TEST_SUITE_P(
    Answers, PilotOverwrite,
    ::testing::Values(Answer{"QY", {"-QY"}, "", kArrow + "\nSaved.\n." + kMailRead, true, 0},
                      Answer{"QN", {"-QN"}, "y", "\n." + kMailRead, false, 0},
                      Answer{"Yes", {}, "y", kQuestion + kArrow + "\nSaved.\n." + kMailRead, true, 0},
                      Answer{"UpperYes", {}, "Y", kQuestion + kArrow + "\nSaved.\n." + kMailRead, true, 0},
                      Answer{"No", {}, "n", kQuestion + kArrow + "\n." + kMailRead, false, 0},
                      Answer{"OtherKey", {}, "x", kQuestion + kArrow + "\n." + kMailRead, false, 0},
                      Answer{"EndOfInput", {}, "", kQuestion + kArrow + "\n." + kMailRead, false, 0},
                      // Quit ends the program at once, without its closing message.
                      Answer{"Quit", {}, "q", kQuestion + kArrow, false, 0},
                      Answer{"UpperQuit", {}, "Q", kQuestion + kArrow, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pilot, UpToDateFileIsLeftAlone) {
    // A header after the pilot's AK (not directly after its last line)
    // makes the mail's date known at the end of the scan.
    writebytes(dir.file("mail.txt"), headerC("95/03/14 18:45", "TARO") + mailak(last) + "\n" +
                                         headerC("95/03/14 18:50", "TARO") + "bye\n");
    writebytes(dir.file("AK000003.DAT"), "kept\r\n");
    setmtime(dir.file("AK000003.DAT"), 1995, 3, 14, 18, 50);
    // The "y" would let a replacement through if the question were asked, so the kept bytes show
    // that it never was.
    TavroRun run = pilot({}, "y");
    EXPECT_EQ(run.out, ".\n" + kArrow + ":最新のファイルが存在\n." + kMailRead);
    EXPECT_EQ(file("AK000003.DAT"), "kept\r\n");
}

TEST_F(Pilot, NamedFileAndDownloadDirectory) {
    ASSERT_TRUE(test::makedir(dir.file("down")));
    // The directory is made as "down" but given as DOWN with a backslash: it is found whatever the
    // case, and the console shows the spelling of the argument.
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt", "DOWN\\", "-PILOTKEI", "mine.ak"});
    EXPECT_EQ(run.out, "...\nKEI                   ===> DOWN\\mine.ak        Saved.\n" + kMailRead);
    EXPECT_EQ(file("down/mine.ak"), savedak(last));
}

TEST_F(Pilot, IncompleteLastAkIsReportedAndStillSaved) {
    std::vector<std::string> lines = maillines(last);
    // Without its last line the AK still gets its dot and still wins over KEI's complete earlier
    // one. The file holds just the lines that were there.
    lines.pop_back();
    writebytes(dir.file("mail.txt"), headerC("95/03/12 21:33", "TARO") + mailak(first) + "\n" + joinlines(lines) + "\n");
    TavroRun run = pilot();
    EXPECT_EQ(run.out, "..\nAK000003:65:機体データに異常が確認されました。\n\n" + kArrow + "Saved.\n." + kMailRead);
    EXPECT_EQ(file("AK000003.DAT"), crlf(joinlines(lines)));
}

TEST_F(Pilot, NoAkOfThePilot) {
    // Calls runtavro directly because pilot() always asks for KEI.
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt", "-PILOTNOBODY"});
    EXPECT_EQ(run.out, "...\n対象データが存在しません。\nファイル読み込み失敗。:MAIL.TXT\n");
    EXPECT_EQ(run.status, 255);
}

TEST_F(Pilot, FileThatCannotBeReplacedIsKept) {
    // The backup cannot be written (a directory has its name): the old file
    // stays as it was and the failure is shown.
    oldfile();
    ASSERT_TRUE(test::makedir(dir.file("AK000003.bak")));
    // With -QY no question stands in the way, so the run goes straight to the backup, and its
    // failure stops the replacement.
    TavroRun run = pilot({"-QY"});
    // The reason on standard error; the mail is not blamed.
    EXPECT_EQ(run.out, "..." + kArrow + "\n\nファイルの書き込みに失敗しました。:AK000003.DAT\n");
    EXPECT_EQ(run.err, "tavro: AK000003.bak: Is a directory; the AK was not saved as AK000003.DAT\n");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(file("AK000003.DAT"), "old\r\n");
}

}  // namespace
}  // namespace tavro::test
