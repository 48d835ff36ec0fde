// The log check on one AK, in process: the ranking and money lines of a game
// log, the notes for missing data and each kind of disagreement.
#include "rules/logcheck.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "support/akdatafixture.h"
#include "support/tempdir.h"
#include "support/tournamentfixture.h"

namespace tavro {
namespace {

using test::moneyline;
using test::rankingline;

// A number right-aligned in its column as the report prints it: a longer
// one keeps all its digits.
std::string right(long v, int width) {
    std::string s = std::to_string(v);
    // The inner minimum keeps the unsigned subtraction from wrapping when the digits overrun the
    // column: right(100, 5) gives two spaces and 100, right(123456, 5) gives the six digits
    // unpadded.
    return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(s.size(), width), ' ') + s;
}

const std::string kHeader = "=== 第12期 ランキング ===\n| No|機体名        |\n";

class LogCheck : public ::testing::Test {
protected:
    // Gives the AK the record that the ranking lines below repeat as 10, 5, 3, 1. Its value and
    // money together come to 15000, the last figure of those lines. MoneyAndMtl calls this again
    // between cases to undo their changes.
    void SetUp() override {
        ctx.files.errfile = dir.file("_TAVRO.ERR");
        AkData& ak = ctx.ak;
        test::plainakdata(ak);
        ak.battles = 10;
        ak.wins = 5;
        ak.destroyed = 3;
        ak.escapes = 1;
        ak.mtl = 100;
    }

    // Returns 1 for agreement and -1 for a disagreement or a report that cannot be opened. A log
    // that cannot be read becomes 0, which no test expects, so the comparison fails and the empty
    // result is not dereferenced.
    int check(const std::string& log) {
        test::writebytes(dir.file("GAME.LOG"), log);
        // check_log keeps the parsed log in the run's stores; without the reset a second call in
        // one test would be judged by the first call's log.
        ctx.stores.gamelog.reset();
        const platform::Expected<int> result = check_log(ctx, 0, dir.file("GAME.LOG"));
        return result ? *result : 0;
    }
    std::string report() { return test::readbytes(ctx.files.errfile); }

    test::TempDir dir;
    // Has to stand before ctx, which is constructed from it, since members are initialised in
    // declaration order.
    platform::BufferConsole con;
    RunContext ctx{con};
};

std::string entry(const std::string& detail) { return test::plainakentry(detail); }

const std::string kNoRanking = "ランキングデータが指定ＬＯＧ内にありません。\n";
const std::string kNoMoney = "Ｃｒ＆ＭＴＬ変動データが指定ＬＯＧ内にありません。\n";

// The log's figures form the upper row and the AK's the lower, where money means the AK's value
// plus its money.
std::string moneypair(long logmoney, long logmtl, long akmoney, long akmtl) {
    return "CATALOG:所持金 " + right(logmoney, 5) + " :ＭＴＬ " + right(logmtl, 5) + "\n" + "AKDATA :所持金 " +
           right(akmoney, 5) + " :ＭＴＬ " + right(akmtl, 5) + "\n";
}

TEST_F(LogCheck, AgreementWritesNothing) {
    // The first line of each kind has the names in half-width letters and figures that would fail,
    // so agreement shows that names are matched as written. The logged MTL of 120 is above the
    // AK's 100, which is allowed.
    EXPECT_EQ(check(kHeader + rankingline("ﾌﾞﾚｲﾄﾞ", 3, 1, 0, 0, 99999) + rankingline("ブレイド", 10, 5, 3, 1, 15000) +
                    moneyline("ｹｲ", 7000, 999) + moneyline("ケイ", 15000, 120)),
              1);
    EXPECT_EQ(report(), "");
    EXPECT_EQ(con.output(), "");
}

TEST_F(LogCheck, MissingLog) {
    const platform::Expected<int> missing = check_log(ctx, 0, dir.file("NOSUCH.LOG"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().why, ENOENT);
    EXPECT_FALSE(test::exists(ctx.files.errfile));
    // A directory by the log's name cannot be read either.
    const platform::Expected<int> folder = check_log(ctx, 0, dir.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.failure().why, EISDIR);
}

// A money line is only taken after a ranking line, so without one both notes appear. A ranking
// line with 0 Cr is noted as missing, yet the money line after it still pairs with it, so that
// case gets one note.
TEST_F(LogCheck, MissingDataIsNotedWithoutFailingTheAk) {
    struct Case {
        const char* what;
        std::string log;
        std::string report;
    };
    const Case cases[] = {
        {"no ranking line", kHeader + moneyline("ケイ", 15000, 100), entry(kNoRanking) + entry(kNoMoney)},
        {"ranking line showing 0 Cr", rankingline("ブレイド", 10, 5, 3, 1, 0) + moneyline("ケイ", 15000, 100),
         entry(kNoRanking)},
        {"empty log", "", entry(kNoRanking) + entry(kNoMoney)},
        {"money line before the ranking line",
         moneyline("ケイ", 15000, 100) + rankingline("ブレイド", 10, 5, 3, 1, 15000), entry(kNoMoney)},
        {"no money line for the pilot", rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケン", 15000, 100),
         entry(kNoMoney)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries accumulate in the report, so it is emptied to compare one case's text at a time.
        test::writebytes(ctx.files.errfile, "");
        EXPECT_EQ(check(c.log), 1);
        EXPECT_EQ(report(), c.report);
    }
}

TEST_F(LogCheck, BattleFigures) {
    struct Case {
        int battles, wins, destroyed, escapes;
    };
    const Case cases[] = {{11, 5, 3, 1}, {10, 6, 3, 1}, {10, 5, 2, 1}, {10, 5, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battles * 1000 + c.wins * 100 + c.destroyed * 10 + c.escapes);
        test::writebytes(ctx.files.errfile, "");
        EXPECT_EQ(check(rankingline("ブレイド", c.battles, c.wins, c.destroyed, c.escapes, 15000) +
                        moneyline("ケイ", 15000, 100)),
                  -1);
        EXPECT_EQ(report(), entry("CATALOG:場数 " + right(c.battles, 3) + " :勝数 " + right(c.wins, 3) +
                                  " :破壊数 " + right(c.destroyed, 2) + " :脱出数 " + right(c.escapes, 2) + "\n" +
                                  "AKDATA :場数  10 :勝数   5 :破壊数  3 :脱出数  1\n"));
    }
    // Without a money line the note follows the pair.
    test::writebytes(ctx.files.errfile, "");
    EXPECT_EQ(check(rankingline("ブレイド", 12, 5, 3, 1, 15000)), -1);
    EXPECT_EQ(report(), entry("CATALOG:場数  12 :勝数   5 :破壊数  3 :脱出数  1\n"
                              "AKDATA :場数  10 :勝数   5 :破壊数  3 :脱出数  1\n") +
                            entry(kNoMoney));
}

// The AK's value plus money must equal the ranking money plus logadd, and the money line must
// repeat the ranking money. The AK's MTL may be below the log's but not above it. A logged -1
// still accepts an MTL of 50, unless mtlkeep is set: then 50 fails against -1 and -5 passes.
TEST_F(LogCheck, MoneyAndMtl) {
    struct Case {
        const char* what;
        std::function<void(RunContext&)> setup;
        std::string log;
        std::string detail;  // empty: agreement
    };
    const std::string rank = rankingline("ブレイド", 10, 5, 3, 1, 15000);
    // With logadd 200 a logged 14800 matches the AK's 15000, while a logged 15000 becomes 15200
    // and fails. When only the money line is off, at 14000, both rows print 15000, as the upper
    // one takes its money from the ranking line.
    const Case cases[] = {
        {"value and money differ from the ranking money", [](RunContext& c) { c.ak.money = 3100; },
         rank + moneyline("ケイ", 15000, 100), moneypair(15000, 100, 15100, 100)},
        {"the fixed amount of the definition file", [](RunContext& c) { c.set.logadd = 200; },
         rankingline("ブレイド", 10, 5, 3, 1, 14800) + moneyline("ケイ", 14800, 100), ""},
        {"the fixed amount is added to what the log shows", [](RunContext& c) { c.set.logadd = 200; },
         rank + moneyline("ケイ", 15000, 100), moneypair(15200, 100, 15000, 100)},
        {"money line differs from the ranking line", [](RunContext&) {},
         rank + moneyline("ケイ", 14000, 100), moneypair(15000, 100, 15000, 100)},
        {"MTL above the log's", [](RunContext& c) { c.ak.mtl = 101; }, rank + moneyline("ケイ", 15000, 100),
         moneypair(15000, 100, 15000, 101)},
        {"MTL below the log's", [](RunContext& c) { c.ak.mtl = 99; }, rank + moneyline("ケイ", 15000, 100), ""},
        {"MTL reset in the log", [](RunContext& c) { c.ak.mtl = 50; }, rank + moneyline("ケイ", 15000, -1), ""},
        {"MTL reset refused",
         [](RunContext& c) {
             c.ak.mtl = 50;
             c.set.mtlkeep = true;
         },
         rank + moneyline("ケイ", 15000, -1), moneypair(15000, -1, 15000, 50)},
        {"reset refused, AK below it",
         [](RunContext& c) {
             c.ak.mtl = -5;
             c.set.mtlkeep = true;
         },
         rank + moneyline("ケイ", 15000, -1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writebytes(ctx.files.errfile, "");
        SetUp();
        // SetUp restores the AK but not the settings, and the case's own changes have to come
        // after both.
        ctx.set = Settings();
        c.setup(ctx);
        EXPECT_EQ(check(c.log), c.detail.empty() ? 1 : -1);
        EXPECT_EQ(report(), c.detail.empty() ? "" : entry(c.detail));
    }
    // Without a money line the log's MTL shows as 0, and the note follows.
    SetUp();
    test::writebytes(ctx.files.errfile, "");
    // Leaves the AK at its value of 12000 against a logged 15000, so the pair is reported as well
    // as the note.
    ctx.ak.money = 0;
    EXPECT_EQ(check(rank), -1);
    EXPECT_EQ(report(), entry(moneypair(15000, 0, 12000, 100)) + entry(kNoMoney));
}

// A ranking line opens a pairing, replacing one still open, and the pilot's next money line closes
// it. The AK is judged by the last closed pairing, so a trailing ranking line without a money line
// changes nothing: the 14000 before it still fails.
TEST_F(LogCheck, RankingAndMoneyLinesPairInLogOrder) {
    struct Case {
        const char* what;
        std::string log;
        int result;
    };
    const Case cases[] = {
        {"the later ranking line counts",
         rankingline("ブレイド", 9, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100) +
             rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100),
         1},
        {"an earlier ranking line is replaced",
         rankingline("ブレイド", 10, 5, 3, 1, 15000) + rankingline("ブレイド", 9, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100),
         -1},
        {"one money line per ranking line: the second is skipped",
         rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100) + moneyline("ケイ", 1, 0), 1},
        {"the money line of the later pairing counts",
         rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 1, 0) +
             rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100),
         1},
        {"a later ranking line without its own money line keeps the earlier pairing",
         rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 14000, 100) +
             rankingline("ブレイド", 10, 5, 3, 1, 15000),
         -1},
        {"two ranking lines share the money line after them",
         rankingline("ブレイド", 10, 5, 3, 1, 1) + rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writebytes(ctx.files.errfile, "");
        EXPECT_EQ(check(c.log), c.result);
        if (c.result == 1) {
            EXPECT_EQ(report(), "");
        }
    }
}

TEST_F(LogCheck, NamesAreNarrowedWhenLongerThanTheirColumn) {
    struct Case {
        const char* what;
        std::string name, pilot, logname, logpilot;
    };
    // The ranking line's name column takes 14 bytes and the money line's pilot column 18, at two
    // bytes to a full-width character. A longer name is first turned to half-width, then cut: the
    // 30-byte name of the last case narrows to 17 bytes and keeps 14.
    const Case cases[] = {
        {"20 bytes of full-width letters", "ＡＢＣＤＥＦＧＨＩＪ", "ケイ", "ABCDEFGHIJ", "ケイ"},
        {"a name that fits is not narrowed", "ＡＢＣＤＥＦＧ", "ケイ", "ＡＢＣＤＥＦＧ", "ケイ"},
        {"kanji are cut to the column", "機体名前長大名前", "ケイ", "機体名前長大名", "ケイ"},
        {"long pilot name", "ブレイド", "パイロットネーム１２", "ブレイド", "ﾊﾟｲﾛｯﾄﾈｰﾑ12"},
        {"narrowed, then cut", "アーマーナイトブレイドマーク２", "ケイ", "ｱｰﾏｰﾅｲﾄﾌﾞﾚｲﾄﾞﾏ", "ケイ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writebytes(ctx.files.errfile, "");
        ctx.ak.name = c.name;
        ctx.ak.pilot = c.pilot;
        EXPECT_EQ(check(rankingline(c.logname, 10, 5, 3, 1, 15000) + moneyline(c.logpilot, 15000, 100)), 1);
        EXPECT_EQ(report(), "");
    }
}

TEST_F(LogCheck, LinesAreTakenAsTheBufferReadsThem) {
    // A physical line of more than 255 bytes is read in pieces; the piece
    // that starts at byte 255 is a line of its own.
    std::string longline = std::string(255, '-') + rankingline("ブレイド", 10, 5, 3, 1, 15000);
    EXPECT_EQ(check(longline + moneyline("ケイ", 15000, 100)), 1);
    // This is the real proof, since a ranking line that was not found would also give 1, only with
    // notes.
    EXPECT_EQ(report(), "");

    // Carriage returns are no part of a line; a bar out of place is no line.
    std::string rank = rankingline("ブレイド", 10, 5, 3, 1, 15000);
    std::string dos = rank.substr(0, rank.size() - 1) + "\r\n" + moneyline("ケイ", 15000, 100);
    EXPECT_EQ(check(dos), 1);
    EXPECT_EQ(report(), "");
    // One leading space moves every bar a column to the right, so the AK passes with both notes.
    std::string shifted = " " + rank;
    EXPECT_EQ(check(shifted), 1);
    EXPECT_EQ(report(), entry(kNoRanking) + entry(kNoMoney));
}

TEST_F(LogCheck, LogIsReadOncePerRun) {
    ASSERT_EQ(check(rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100)), 1);
    ASSERT_TRUE(ctx.stores.gamelog);
    // The next AK is looked up in what was read, not in the file.
    test::writebytes(dir.file("GAME.LOG"), "");
    // Calls check_log directly because check() would clear the store. Reading the emptied file
    // would also return 1 but write two notes, so the empty report shows that the stored log was
    // used.
    EXPECT_EQ(*check_log(ctx, 0, dir.file("GAME.LOG")), 1);
    EXPECT_EQ(report(), "");
}

TEST_F(LogCheck, ReportThatCannotBeOpened) {
    ctx.files.errfile = dir.file("missing/_TAVRO.ERR");
    // The report matters only when there is something to write: the notes for an empty log turn
    // its 1 into -1, while full agreement stays 1.
    EXPECT_EQ(check(""), -1);
    EXPECT_EQ(check(rankingline("ブレイド", 10, 5, 3, 1, 15000) + moneyline("ケイ", 15000, 100)), 1);
    EXPECT_EQ(check(rankingline("ブレイド", 10, 5, 3, 1, 15000)), -1);
}

}  // namespace
}  // namespace tavro
