// Options and check definition files as a user sees them: the screens, the
// refusals and the exit statuses, and how a file that is no definition file
// becomes the mail file.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "cli/mail_support.h"
#include "cli/rule_tournament.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"

namespace tavro::test {
namespace {

const std::string kMailRead = "\nメールの読み込みを終了しました。\n";

class Options : public ::testing::Test {
protected:
    TempDir dir;
    void file(const std::string& name, const std::string& bytes) { writebytes(dir.file(name), bytes); }
};

TEST_F(Options, UnknownOptionIsShownUpperCased) {
    TavroRun run = runtavro(dir.path(), {"-S0", "-xyz"});
    EXPECT_EQ(run.out, "Option Error !! :-XYZ\n");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "tavro: -xyz: no such option (tavro --help lists them)\n");
}

// Standard error names the option as typed, and the long option it most
// likely meant; standard output keeps the one line it always had.
TEST_F(Options, MistypedOptionsPointToTheLongOptionMeant) {
    const struct {
        std::vector<std::string> args;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--repot", "r.json"}, "Option Error !! :--REPOT\n", "tavro: --repot: no such option; did you mean --report?\n"},
        {{"--reprot=r.json"}, "Option Error !! :--REPROT=R.JSON\n",
         "tavro: --reprot=r.json: no such option; did you mean --report?\n"},
        {{"-help"}, "Option Error !! :-HELP\n", "tavro: -help: no such option; did you mean --help?\n"},
        {{"--Version"}, "Option Error !! :--VERSION\n", "tavro: --Version: no such option; did you mean --version?\n"},
        {{"-xyz"}, "Option Error !! :-XYZ\n", "tavro: -xyz: no such option (tavro --help lists them)\n"},
        {{"--report="}, "", "tavro: --report needs a value (none after \"=\")\n"},
    };
    for (const auto& c : cases) {
        TavroRun run = runtavro(dir.path(), c.args);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
        EXPECT_EQ(run.status, 255) << c.args[0];
    }
}

TEST_F(Options, HelpScreenWaitsForAKeyAndEchoesIt) {
    TavroRun run = runtavro(dir.path(), {"-?", "-x"}, {}, "q");
    const std::string prompt = "\n---------なにかキーを押してください------------\n\n";
    ASSERT_NE(run.out.find(prompt), std::string::npos);
    EXPECT_EQ(run.out.rfind("　－－－－－　記述書式　－－－－－－－－－                \n", 0), 0u);
    std::string after = run.out.substr(run.out.find(prompt) + prompt.size());
    EXPECT_EQ(after.rfind("qRANGE 数値               <======  武装の射程範囲の指定    \n", 0), 0u);
    const std::string last = "[武装名]                 <======  禁止武装名              \n";
    ASSERT_GE(after.size(), last.size());
    EXPECT_EQ(after.substr(after.size() - last.size()), last);
    EXPECT_EQ(run.status, 0);  // the help ends the program, -x is never read
}

TEST_F(Options, HelpScreenAtEndOfInputGoesOn) {
    TavroRun run = runtavro(dir.path(), {"-?"});
    EXPECT_NE(run.out.find("\n\nRANGE 数値"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}

TEST_F(Options, RefusedLimitsFromADefinitionFile) {
    file("CUP.DEF", "MAX 500\r\nMIN 1000\r\n");
    TavroRun run = runtavro(dir.path(), {"cup.def"});
    EXPECT_EQ(run.out, "定義ファイルの内容がおかしいです。\n");
    EXPECT_EQ(run.status, 1);
    // A later option repairs them: arguments are read from left to right.
    file("A.DAT", AkFixture().bytes());
    EXPECT_EQ(runtavro(dir.path(), {"-S0", "cup.def", "-MIN100"}).out, "." + kNoAbnormality);
}

TEST_F(Options, FiftyFirstNameLineEndsTheProgram) {
    std::string lines;
    for (int i = 0; i < 50; ++i) lines += "ハイパーバズーカ\r\n";
    file("FIFTY.DEF", lines);
    file("A.DAT", AkFixture().bytes());
    EXPECT_EQ(runtavro(dir.path(), {"-S0", "fifty.def"}).out, "." + kNoAbnormality);

    // Blank lines and comment lines count as names too.
    file("MANY.DEF", lines + "; 51番目\r\n");
    TavroRun run = runtavro(dir.path(), {"-S0", "many.def"});
    EXPECT_EQ(run.out, "WORNING : 禁止武器バッファ、オーバーフロー。\n");
    EXPECT_EQ(run.status, 254);
}

TEST_F(Options, FileThatIsNoDefinitionFileIsTheMailFile) {
    file("A.DAT", AkFixture().bytes());
    // A weapon name in ASCII letters is read as an unknown keyword; a date
    // line of a mail starts with a digit.
    // Each stop in a file without AKs is said with its line; a file with no
    // header line and no AK start in it holds no mail and ends with 1.
    struct Case {
        const char* text;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"MAX 9000\r\nBEAM RIFLE\r\n",
         "tavro: entry.TXT:2: BEAM is no keyword: the file is read as a mail file, so none of its rules apply\n"
         "tavro: entry.TXT: no header line and no AK in it: the file holds no mail\n",
         1},
        // A date line starts like an AK: a mail file, and nothing is said.
        {"WEIGHTMAX 9000\r\n2026/11/02 09:15\r\n", "", 0},
        {"WEIGHTMAX 9000\r\n\"quoted\"\r\n",
         "tavro: entry.TXT:2: a line starting with \" belongs to no definition file: the file is read as a mail file, "
         "so none of its rules apply\n"
         "tavro: entry.TXT: no header line and no AK in it: the file holds no mail\n",
         1},
    };
    for (const Case& c : cases) {
        file("ENTRY.TXT", c.text);
        TavroRun run = runtavro(dir.path(), {"-S0", "entry.txt"});
        EXPECT_EQ(run.out, "." + kMailRead) << c.text;
        EXPECT_EQ(run.status, c.status) << c.text;
        EXPECT_EQ(run.err, c.err + "tavro: 0 found, 0 saved\n") << c.text;
    }
}

TEST_F(Options, MailFileThatExistsNowhere) {
    TavroRun run = runtavro(dir.path(), {"-S0", "nomail.txt"});
    EXPECT_EQ(run.out, "ファイル読み込み失敗。:nomail.TXT\n");
    EXPECT_EQ(run.status, 255);
}

TEST_F(Options, MailLineAndTheMailOptionInTheirOrder) {
    file("CUP.DEF", "MAIL FROMDEF.TXT DOWN\r\n");
    EXPECT_EQ(runtavro(dir.path(), {"cup.def"}).out, "ファイル読み込み失敗。:FROMDEF.TXT\n");
    // With -M before it, the definition file's mail line leaves the name alone.
    EXPECT_EQ(runtavro(dir.path(), {"-Mown.txt", "cup.def"}).out, "ファイル読み込み失敗。:OWN.TXT\n");
    // With -M after it, -M wins anyway.
    EXPECT_EQ(runtavro(dir.path(), {"cup.def", "-Mown.txt"}).out, "ファイル読み込み失敗。:OWN.TXT\n");
}

TEST_F(Options, MailFileFoundThroughTheGameDirectory) {
    ASSERT_TRUE(test::makedir(dir.file("game")));
    ASSERT_TRUE(test::makedir(dir.file("game/mail")));
    file("game/QZ46.DTF", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nKelsorn,game\\mail\\\r\n");
    file("game/mail/TODAY.TXT", "");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mtoday.txt"}, {{"QZ46", "game"}});
    EXPECT_EQ(run.out, kMailRead);
    EXPECT_EQ(run.status, 0);
}

// Japanese names in -W and -M name the folder and the file they spell:
// データ and フォト end in bytes that are ASCII letters, which upper-casing
// must leave alone.
TEST(OptionNames, JapaneseFolderAndFileNames) {
    TournamentRun r;
    ASSERT_TRUE(makedir(r.dir.file("武装データ")));
    r.t.writedata(r.dir.file("武装データ"));
    r.write("A.DAT", r.rifleak());
    TavroRun weapons = runtavro(r.dir.path(), {"-S0", "-W武装データ"});
    EXPECT_EQ(weapons.out, "." + kNoAbnormality);
    EXPECT_EQ(weapons.err, "tavro: 1 checked, 1 passed, 0 refused\n");
    EXPECT_EQ(weapons.status, 0);

    const AkFixture lancer = r.rifleak().set(field::id, "LANCER");
    r.write("メールフォト.txt", headerC("95/03/12 21:33", "TARO") + mailak(lancer));
    TavroRun mail = runtavro(r.dir.path(), {"-S0", "-W武装データ", "-Mメールフォト.txt"});
    EXPECT_EQ(mail.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(mail.status, 0);
    EXPECT_EQ(readbytes(r.dir.file("LANCER.DAT")), savedak(lancer));
}

#ifndef _WIN32
// Paths as a POSIX shell hands them over: absolute, through folders named in
// Japanese, longer than the 31 bytes of the DOS program's fields.
TEST(OptionPaths, AbsoluteAndLongPaths) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    ASSERT_TRUE(makedir(r.dir.file("大会")));
    ASSERT_TRUE(makedir(r.dir.file("大会/第1回")));
    r.write("大会/第1回/CUP.DEF", "MAX 100\r\n");
    const std::string def = r.dir.file("大会/第1回/CUP.DEF");
    ASSERT_EQ(def[0], '/');
    TavroRun rules = runtavro(r.dir.path(), {"-S0", "-WDATA", def});
    EXPECT_EQ(rules.out, ".異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n");
    EXPECT_EQ(rules.status, 0);

    ASSERT_TRUE(makedir(r.dir.file("entries-of-the-spring-cup")));
    ASSERT_TRUE(makedir(r.dir.file("downloaded-entries")));
    const AkFixture lancer = r.rifleak().set(field::id, "LANCER");
    r.write("entries-of-the-spring-cup/mail-of-the-second-round.txt",
            headerC("95/03/12 21:33", "TARO") + mailak(lancer));
    const std::string mailfile = r.dir.file("entries-of-the-spring-cup/mail-of-the-second-round.txt");
    const std::string down = r.dir.file("downloaded-entries") + "/";
    ASSERT_GT(mailfile.size(), 31u);
    TavroRun mail = runtavro(r.dir.path(), {"-S0", "-WDATA", "-M" + mailfile, down});
    EXPECT_EQ(mail.out, ".." + kMailRead);  // the mail's AK, then A.DAT
    EXPECT_EQ(mail.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(mail.status, 0);
    EXPECT_EQ(readbytes(r.dir.file("downloaded-entries/LANCER.DAT")), savedak(lancer));

    // A slash and a word that names nothing is still an option.
    TavroRun sorted = runtavro(r.dir.path(), {"/S0", "-WDATA"});
    EXPECT_EQ(sorted.out, "." + kNoAbnormality);
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n"));
}
#endif

}  // namespace
}  // namespace tavro::test
