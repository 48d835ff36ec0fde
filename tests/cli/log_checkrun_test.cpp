// The check run with a game log as a user sees it: agreement, each kind of
// disagreement, the notes for missing data and a log that is not there.
#include <gtest/gtest.h>

#include "cli/rule_tournament.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

// The fixture's AK states money 3000 on top of its value.
constexpr long kRankMoney = kRiflePrice + 3000;

const std::string kNoRanking = "ランキングデータが指定ＬＯＧ内にありません。\n";
const std::string kNoMoney = "Ｃｒ＆ＭＴＬ変動データが指定ＬＯＧ内にありません。\n";

std::string logtext(long rankmoney, long money, long mtl, int battles = 0) {
    return "第12期 対戦結果\n\n| No|機体名        |\n" + rankingline("ﾎｶﾉｷﾀｲ", 9, 9, 9, 9, 99999) +
           rankingline("ブレイド", battles, 0, 0, 0, rankmoney, 2) + "\nＣｒ＆ＭＴＬ変動\n" +
           moneyline("ｹｲ", 100, 100) + moneyline("ケイ", money, mtl);
}

struct LogCase {
    const char* what;
    std::vector<std::string> args;  // after -S0 -WDATA
    std::string def;                // CUP.DEF, when not empty
    std::string log;                // GAME.LOG
    long akmtl;
    std::string err;                // the whole error report; empty: none
    bool listed;
};

std::string pair(long logmoney, long logmtl, long akmoney, long akmtl) {
    return text::cformat("CATALOG:所持金 %5ld :ＭＴＬ %5ld\nAKDATA :所持金 %5ld :ＭＴＬ %5ld\n", logmoney, logmtl, akmoney, akmtl);
}

TEST(LogRun, AkAgainstTheGameLog) {
    const LogCase cases[] = {
        {"agreement", {"-Lgame.log"}, "", logtext(kRankMoney, kRankMoney, 120), 100, "", true},
        {"battles differ", {"-Lgame.log"}, "", logtext(kRankMoney, kRankMoney, 120, 3), 100,
         errentry(1, "A", "CATALOG:場数   3 :勝数   0 :破壊数  0 :脱出数  0\n"
                          "AKDATA :場数   0 :勝数   0 :破壊数  0 :脱出数  0\n"),
         false},
        {"money differs", {"-Lgame.log"}, "", logtext(kRankMoney - 1, kRankMoney - 1, 120), 100,
         errentry(1, "A", pair(kRankMoney - 1, 120, kRankMoney, 100)), false},
        {"MTL above the log's", {"-Lgame.log"}, "", logtext(kRankMoney, kRankMoney, 99), 100,
         errentry(1, "A", pair(kRankMoney, 99, kRankMoney, 100)), false},
        {"MTL reset in the log", {"-Lgame.log"}, "", logtext(kRankMoney, kRankMoney, -1), 100, "", true},
        {"MTL reset refused with -MTL", {"-Lgame.log", "-MTL"}, "", logtext(kRankMoney, kRankMoney, -1), 100,
         errentry(1, "A", pair(kRankMoney, -1, kRankMoney, 100)), false},
        {"a fixed amount from the LOG line", {"CUP.DEF"}, "LOG GAME.LOG 200\n",
         logtext(kRankMoney - 200, kRankMoney - 200, 120), 100, "", true},
        // A tab after the file name starts an empty second word: no amount.
        // A tab separates the file name from the Cr to add as a blank does.
        {"a tab after the file name", {"CUP.DEF"}, "LOG GAME.LOG\t200\n",
         logtext(kRankMoney - 200, kRankMoney - 200, 120), 100, "", true},
        // Missing data is only noted: the AK stays in the list.
        {"AK not in the log", {"-Lgame.log"}, "", "第12期 対戦結果\n" + moneyline("ケイ", kRankMoney, 120), 100,
         errentry(1, "A", kNoRanking) + errentry(1, "A", kNoMoney), true},
        {"no money line after the ranking line", {"-Lgame.log"}, "",
         moneyline("ケイ", kRankMoney, 120) + rankingline("ブレイド", 0, 0, 0, 0, kRankMoney), 100,
         errentry(1, "A", kNoMoney), true},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.what);
        TournamentRun r;
        r.write("A.DAT", r.rifleak().set(field::mtl, std::to_string(c.akmtl)));
        r.write("GAME.LOG", c.log);
        if (!c.def.empty()) r.write("CUP.DEF", c.def);
        TavroRun run = r.run(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "." + (c.listed ? kNoAbnormality : kFindings));
        EXPECT_EQ(r.errfile(), c.err);
        EXPECT_EQ(r.listfile(), c.listed ? crlf(akline(1, "A") + "\n") : "");
    }
}

TEST(LogRun, LogFindingComesBeforeTheRuleEntry) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    r.write("GAME.LOG", logtext(kRankMoney, kRankMoney, 120, 3));
    r.write("CUP.DEF", "TURBO\nLOG GAME.LOG\n");
    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.out, "." + kFindings);
    EXPECT_EQ(r.errfile(), errentry(1, "A", "CATALOG:場数   3 :勝数   0 :破壊数  0 :脱出数  0\n"
                                            "AKDATA :場数   0 :勝数   0 :破壊数  0 :脱出数  0\n") +
                               errentry(1, "A", "武装違反。：反応増幅装置（増幅器Ｔ）\n"));
}

TEST(LogRun, SeveralAksShareOneLog) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    r.write("B.DAT", r.rifleak().set(field::name, "ランサー"));
    r.write("C.DAT", r.rifleak().set(akfield::battles, "1"));
    r.write("GAME.LOG", logtext(kRankMoney, kRankMoney, 120) + rankingline("ﾗﾝｻｰ", 0, 0, 0, 0, kRankMoney) +
                            moneyline("ケイ", kRankMoney, 400));
    TavroRun run = r.run({"-Lgame.log"});
    EXPECT_EQ(run.out, "..." + kFindings);
    // B's name fits its column and is not narrowed, so the log's ﾗﾝｻｰ is
    // not B: B is only noted and stays in the list.
    std::string b = akline(2, "B");
    b.replace(b.find("ブレイド"), std::string("ブレイド").size(), "ランサー");
    EXPECT_EQ(r.errfile(), crlf(b + "\n" + kNoRanking) + crlf(b + "\n" + kNoMoney) +
                               errentry(3, "C", "CATALOG:場数   0 :勝数   0 :破壊数  0 :脱出数  0\n"
                                                "AKDATA :場数   1 :勝数   0 :破壊数  0 :脱出数  0\n"));
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n" + b + "\n"));
}

TEST(LogRun, MissingLogEndsTheRun) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    r.write("B.DAT", r.rifleak());
    r.write("CUP.DEF", "MAX 100\n");
    TavroRun run = r.run({"-Lnosuch.log"});
    EXPECT_EQ(run.status, 255);
    // The first AK's checks end the program: no dot, no list.
    EXPECT_EQ(run.out, "ログファイル読み込み失敗。\n");
    EXPECT_FALSE(exists(r.dir.file("_TAVRO.LST")));
    EXPECT_FALSE(exists(r.dir.file("_TAVRO.ERR")));

    // An AK refused before the log is looked at does not need it: the
    // second one does.
    run = r.run({"CUP.DEF", "-Lnosuch.log", "-MAX13990"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "ログファイル読み込み失敗。\n");
    r.write("A.DAT", r.rifleak().set(field::value, "1"));
    run = r.run({"-Lnosuch.log", "-MAX13990", "-MIN2"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, ".ログファイル読み込み失敗。\n");
    EXPECT_EQ(r.errfile(), errentry(1, "A", "機体価値が違います。  1Cr\n"));
}

}  // namespace
}  // namespace tavro::test
