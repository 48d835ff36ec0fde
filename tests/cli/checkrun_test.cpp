// The check run as a user sees it: console bytes, exit status and the list
// file, with no weapon data in use (so every AK read is listed).
#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/cli_support.h"
#include "cli/rule_tournament.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"

namespace tavro::test {
namespace {

class CheckRun : public ::testing::Test {
protected:
    TempDir dir;
    void ak(const std::string& name, const AkFixture& fixture) { writebytes(dir.file(name), fixture.bytes()); }
    std::string listfile() { return readbytes(dir.file("_TAVRO.LST")); }
};

TEST_F(CheckRun, NoArgumentShowsUsage) {
    TavroRun run = runtavro(dir.path(), {});
    EXPECT_EQ(run.out, usagescreen());
    EXPECT_EQ(run.status, 0);  // 256 as the shell sees it
}

TEST_F(CheckRun, PatternMatchingNothingShowsUsage) {
    TavroRun run = runtavro(dir.path(), {"-S0", "*.dat"});
    EXPECT_EQ(run.out, usagescreen());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: *.DAT: no file matches the pattern\n");
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
    // Files that match but hold no AK are no mistake of the pattern.
    writebytes(dir.file("EMPTY.DAT"), "");
    TavroRun empty = runtavro(dir.path(), {"-S0", "*.dat"});
    EXPECT_EQ(empty.out, "." + usagescreen());
    EXPECT_EQ(empty.err, "");
}

TEST_F(CheckRun, UnsortedListLinesInDirectoryOrder) {
    // Header rows, a quoted line feed inside the name, and a base name
    // shorter than eight bytes replacing the stated ID.
    ak("alpha.dat", AkFixture().header("機体価値,所持金,機体名").header("機体データ,版").set(field::name, "\"ブレ\nイド\""));
    ak("BRAVO.DAT", AkFixture().set(field::parentext, "").set(field::note, "ＡＢＣＤＥＦＧ"));
    ak("BETA0.DAT", AkFixture().set(field::value, "0").set(field::money, "0"));
    ak("CHARLIE1.DAT", AkFixture().set(field::id, "ABCDEFGHIJKLMNOP").set(field::value, "123"));

    TavroRun run = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(run.status, 0);
    // One dot per file found, the empty AK included.
    EXPECT_EQ(run.out, "...." + kNoAbnormality);
    // BETA0.DAT holds no AK: it gets no number, and BRAVO takes number 2.
    EXPECT_EQ(listfile(), crlf(" 1 ALPHA    ブレイド  ／ケイ       ( KAI      ) メモ         \n"
                               " 2 BRAVO    ブレイド  ／ケイ       ( -------- ) ABCDEFG      \n"
                               " 3 CHARLIE1 ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

TEST_F(CheckRun, LongAndFullWidthNamesAreNarrowedBeforeTheyAreCut) {
    // 14 bytes of katakana narrow to seven bytes; six kanji are cut to ten
    // bytes; nine letters and a kanji lose the kanji's first byte to a blank.
    ak("A.DAT", AkFixture().set(field::name, "アーマーナイト").set(field::pilot, "機体名前長い").set(field::note, "ＮＯＴＥ１２３４５６７８"));
    ak("B.DAT", AkFixture().set(field::name, "ABCDEFGHI機").set(field::pilot, "ABCDEFGHIJK"));
    TavroRun run = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(listfile(), crlf(" 1 A        ｱｰﾏｰﾅｲﾄ   ／機体名前長 ( KAI      ) NOTE12345678 \n"
                               " 2 B        ABCDEFGHI ／ABCDEFGHIJ ( KAI      ) メモ         \n"));
}

TEST_F(CheckRun, IdOfSixteenBytesIsAcceptedAndSeventeenEndsTheRun) {
    ak("A.DAT", AkFixture().set(field::id, "1234567890123456"));
    EXPECT_EQ(runtavro(dir.path(), {"-S0"}).status, 0);

    ak("B.DAT", AkFixture().set(field::id, "12345678901234567"));
    TavroRun run = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(run.out, ".IDが長すぎます。:12345678901234567\n");
    EXPECT_EQ(run.status, 255);
    // The line written before the fatal error stays.
    EXPECT_EQ(listfile(), crlf(" 1 A        ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

TEST_F(CheckRun, EightByteBaseNameKeepsTheLongerStatedId) {
    // Four full-width letters fill the eight bytes and narrow to four, so
    // the column shows whether the ID's tail was kept behind them.
    ak("アイウエ.DAT", AkFixture().set(field::id, "1234567890XY"));
    ASSERT_EQ(runtavro(dir.path(), {"-S0"}).status, 0);
    // The ID column holds eight bytes of "アイウエ90XY", narrowed and cut.
    EXPECT_EQ(listfile(), crlf(" 1 ｱｲｳｴ90XY ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

TEST_F(CheckRun, NumbersFromOneHundredTakeThreeColumns) {
    for (int i = 0; i < 101; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "A%03d.DAT", i);
        ak(name, AkFixture());
    }
    TavroRun run = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(run.status, 0);
    std::string list = listfile();
    std::string last = list.substr(list.rfind("\r\n", list.size() - 3) + 2);
    EXPECT_EQ(last, crlf("101 A100     ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
    EXPECT_NE(list.find(crlf("\n99 A098     ブレイド")), std::string::npos);
}

TEST_F(CheckRun, NumberedModeListsOnlyQzakFiles) {
    ak("QZAK_01.DAT", AkFixture());
    ak("ABC.DAT", AkFixture());
    writebytes(dir.file("MAIL.TXT"), "");
    // With -N only QZAK_ files are taken (and, in mail mode, not checked)...
    TavroRun numbered = runtavro(dir.path(), {"-S0", "-NMAIL.TXT"});
    EXPECT_EQ(numbered.out, "..\nメールの読み込みを終了しました。\n");
    EXPECT_EQ(numbered.status, 0);
    EXPECT_EQ(listfile(), crlf(" 1 QZAK_01  ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
    // ...and without it they are passed over (still with their dot).
    TavroRun plain = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(plain.out, ".." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(" 1 ABC      ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

TEST_F(CheckRun, OldReportAndListAreDeletedAtTheStart) {
    writebytes(dir.file("_TAVRO.ERR"), "old findings\r\n");
    writebytes(dir.file("_TAVRO.LST"), "old list\r\n");
    ak("A.DAT", AkFixture());
    ASSERT_EQ(runtavro(dir.path(), {"-S0"}).status, 0);
    EXPECT_FALSE(exists(dir.file("_TAVRO.ERR")));
    EXPECT_EQ(listfile(), crlf(" 1 A        ブレイド  ／ケイ       ( KAI      ) メモ         \n"));
}

// A run that stops on an error ends with a status that says so, and
// leaves no list of an earlier run beside it: the old list goes with the old
// error report when the run starts. A command line that is refused starts
// no run, and leaves both as they were.
TEST(StoppedRun, EndsWithItsStatusAndNoEarlierList) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* unlink;  // taken from the tournament's files
        const char* out;
        int status;
        bool oldfiles;  // the earlier run's list and report still there
    } cases[] = {
        {"a weapon data folder that is not there", {"-S0", "-WNODATA"}, nullptr,
         "武器バージョンファイルが見つかりません。 \n", 1, false},
        {"a missing parts catalogue", {"-S0", "-WDATA"}, "DATA/COMP.CAT", "データが見つかりません。:DATA\\COMP.CAT \n", 1,
         false},
        {"a missing weapon data file", {"-S0", "-WDATA", "-CHK"}, "DATA/WEPON.DAT",
         "武器データが見つかりません。:DATA\\WEPON.DAT \n", 1, false},
        {"a mail file that cannot be read", {"-S0", "-WDATA", "-MNONE.TXT"}, nullptr,
         "ファイル読み込み失敗。:NONE.TXT\n", 255, false},
        {"limits refused: MAX 0 below the definition file's MIN", {"-S0", "-WDATA", "CUP.DEF", "-MAX", "15000"}, nullptr,
         "定義ファイルの内容がおかしいです。\n", 1, true},
        {"an unknown option", {"-S0", "-x"}, nullptr, "Option Error !! :-X\n", 255, true},
    };
    for (const auto& c : cases) {
        TournamentRun r;
        r.write("A.DAT", r.rifleak());
        r.write("CUP.DEF", "MIN 1000\r\n");
        r.write("_TAVRO.LST", "an earlier run's list\r\n");
        r.write("_TAVRO.ERR", "an earlier run's findings\r\n");
        if (c.unlink) {
            ASSERT_EQ(::unlink(r.dir.file(c.unlink).c_str()), 0) << c.what;
        }
        TavroRun run = runtavro(r.dir.path(), c.args);
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(exists(r.dir.file("_TAVRO.LST")), c.oldfiles) << c.what;
        EXPECT_EQ(exists(r.dir.file("_TAVRO.ERR")), c.oldfiles) << c.what;
        if (c.oldfiles) {
            EXPECT_EQ(r.listfile(), "an earlier run's list\r\n") << c.what;
        }
    }
}

TEST_F(CheckRun, ListFileThatCannotBeOpenedEndsTheRun) {
    ASSERT_TRUE(test::makedir(dir.file("_TAVRO.LST")));
    ak("A.DAT", AkFixture());
    // Nothing on standard output, as ever; the reason on
    // standard error.
    TavroRun run = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tavro: _TAVRO.LST: Is a directory\n");
    EXPECT_EQ(run.status, 255);
}

TEST_F(CheckRun, PatternWithDirectoryAndOtherExtension) {
    ASSERT_TRUE(test::makedir(dir.file("AKS")));
    writebytes(dir.file("AKS/one.da1"), AkFixture().bytes());
    writebytes(dir.file("AKS/two.dat"), AkFixture().bytes());
    // Either separator names the directory the found files are opened in.
    for (const char* pattern : {"aks\\*.da1", "aks/*.da1"}) {
        TavroRun run = runtavro(dir.path(), {"-S0", pattern});
        EXPECT_EQ(run.status, 0) << pattern;
        EXPECT_EQ(run.out, "." + kNoAbnormality) << pattern;
        EXPECT_EQ(listfile(), crlf(" 1 ONE      ブレイド  ／ケイ       ( KAI      ) メモ         \n")) << pattern;
    }
}

TEST_F(CheckRun, SortedLineFormWithoutSorting) {
    // -S9 writes the sorted form and leaves it as written.
    ak("A.DAT", AkFixture().set(field::value, "12345678"));
    setmtime(dir.file("A.DAT"), 2026, 3, 5, 14, 7);
    TavroRun run = runtavro(dir.path(), {"-S9"});
    EXPECT_EQ(run.out, "." + kNoAbnormality);
    std::string line = " 1 " + col("A", 8) + " " + col("ブレイド", 14) + "／" + col("ケイ", 16) + "／" +
                       col("ノート", 16) + " 03051407 12345678";
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(listfile(), crlf(line + "\n"));
}

TEST_F(CheckRun, ChkOnAnEmptyDirectoryEndsWithNoData) {
    // Weapon data without records, beside the empty directory.
    ASSERT_TRUE(test::makedir(dir.file("DATA")));
    writebytes(dir.file("DATA/WEPON.DAT"), "");
    writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    TavroRun run = runtavro(dir.path(), {"-CHK", "-WDATA"});
    EXPECT_EQ(run.out, "\n当該データがありません。\n");
    EXPECT_EQ(run.status, 0);
}

TEST_F(CheckRun, MailFileThatCannotBeReadEndsTheRun) {
    TavroRun run = runtavro(dir.path(), {"-S0", "-MNOMAIL.TXT"});
    EXPECT_EQ(run.out, "ファイル読み込み失敗。:NOMAIL.TXT\n");
    EXPECT_EQ(run.status, 255);
}

}  // namespace
}  // namespace tavro::test
