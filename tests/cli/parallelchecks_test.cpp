// The checks of the AKs on several threads change nothing a user sees:
// findings of every kind (catalogues, weapon data, rules, the first weapon
// on the console, the game log), sorted and unsorted lists, the report, an
// error report that cannot be written and a stop in the middle come out the
// same, byte for byte, with one thread and with many.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/rule_tournament.h"
#include "cli/samerun.h"
#include "support/filetime.h"
#include "text/cformat.h"

namespace tavro::test {
namespace {

// More files than the reading threads hold ahead, so that their places and
// the contexts the AKs are checked in are used again and again.
constexpr int kFiles = 600;

using Json = nlohmann::json;

struct Seen {
    TavroRun run;
    std::map<std::string, std::string> files;  // every file the run left, by name, but the AKs'
    Json report;                               // r.json without the date of the run
};

class ParallelChecks : public ::testing::Test {
protected:
    // AKs that pass, and AKs with a finding of each kind, mixed: a frame
    // price the catalogue does not state, a weapon price and an attack
    // count (an entry and a console line) that the weapon data do not, a
    // value above the maximum, a first weapon of a banned type (on the
    // console), a name the game log does not know (two notes, still listed)
    // and money the log does not agree with.
    ParallelChecks() {
        for (int k = 1; k <= kFiles; ++k) {
            AkWeapon w = t.t.weapon(k % 4 == 1 ? 0 : 2);
            if (k % 7 == 3) w.price = static_cast<int16_t>(w.price + 1);
            if (k % 11 == 5) w.matkaisu = static_cast<int16_t>(w.matkaisu + 1);
            AkFixture ak = t.ak({w});
            ak.set(field::mtl, "100");
            if (k % 13 == 7) ak.set(akfield::frameprice, "1");
            if (k % 29 == 8) ak.set(field::value, "70000");
            if (k % 3 != 0) ak.set(field::name, text::cformat("ナナシ%d", k % 5));
            if (k % 31 == 9) ak.set(field::value, "0").set(field::money, "0");
            const std::string name = text::cformat("A%04d.DAT", k);
            t.write(name, ak);
            setmtime(t.dir.file(name), 2026, 1 + k % 12, 1 + k % 28, k % 24, k % 60);
        }
        t.write("GAME.LOG", "第12期 対戦結果\n\n| No|機体名        |\n" +
                                rankingline("ブレイド", 0, 0, 0, 0, kRiflePrice + 3000) + "\nＣｒ＆ＭＴＬ変動\n" +
                                moneyline("ケイ", kRiflePrice + 3000, 120));
        t.write("CUP.DEF", "MAX 60000\n-射\nLOG GAME.LOG\n");
    }

    Seen run(std::vector<std::string> args, const std::string& threads) {
        args.insert(args.begin(), {"CUP.DEF", "-WDATA", "--report", "r.json"});
        Seen seen{runtavro(t.dir.path(), args, {{"TAVRO_THREADS", threads}}), {}, {}};
        if (DIR* d = ::opendir(t.dir.path().c_str())) {
            while (dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                struct stat st {};
                if (::stat(t.dir.file(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
                if (name.find(".DAT") == std::string::npos && name != "r.json") {
                    seen.files[name] = readbytes(t.dir.file(name));
                }
            }
            ::closedir(d);
        }
        if (!readbytes(t.dir.file("r.json")).empty()) {
            seen.report = Json::parse(readbytes(t.dir.file("r.json")));
            seen.report.at("run").erase("date");
        }
        return seen;
    }

    // The run with one thread, and what every other count must give again.
    Seen expectsame(const std::vector<std::string>& args) {
        const Seen one = run(args, "1");
        for (const char* threads : {"2", "5", "16", "32"}) {
            const Seen many = run(args, threads);
            expectsamerun(many.run, one.run, threads);
            EXPECT_EQ(many.files, one.files) << "TAVRO_THREADS=" << threads;
            EXPECT_EQ(many.report, one.report) << "TAVRO_THREADS=" << threads;
        }
        return one;
    }

    TournamentRun t;
};

// How many times `what` occurs in `text`.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ParallelChecks, FindingsOfEveryKindSortedAndUnsorted) {
    for (const char* sort : {"-S0", "-S1", "-S2"}) {
        SCOPED_TRACE(sort);
        const Seen one = expectsame({sort});
        EXPECT_EQ(one.run.status, 0);
        const std::string& err = one.files.at("_TAVRO.ERR");
        // Each kind is there, many times over, so that an AK's entries put
        // out in another AK's turn would show.
        for (const char* finding : {"AKDATA : ", "価格", "機体価値が違います。", "ランキングデータが指定ＬＯＧ内にありません。",
                                    "Ｃｒ＆ＭＴＬ変動データが指定ＬＯＧ内にありません。", "CATALOG:所持金"}) {
            EXPECT_GT(count(err, finding), 5u) << finding;
        }
        const std::string& out = one.run.out;
        EXPECT_GT(count(out, "mat:"), 5u);
        EXPECT_GT(count(out, "第一使用タイプ違反。"), 5u);
        const std::string list = one.files.at("_TAVRO.LST");
        EXPECT_GT(count(list, "\r\n"), 50u);
        EXPECT_EQ(one.report.at("aks").size(), static_cast<std::size_t>(kFiles));
    }
}

TEST_F(ParallelChecks, ErrorReportThatCannotBeWritten) {
    // Every entry fails: a check that goes on differently after an entry
    // that failed (the game log's, which stops at its first) must be seen
    // to, and the report tells each entry that was not written.
    ASSERT_TRUE(std::filesystem::create_directory(t.dir.file("_TAVRO.ERR")));
    const Seen one = expectsame({"-S0"});
    EXPECT_NE(one.run.err.find("_TAVRO.ERR"), std::string::npos);
    EXPECT_NE(one.report.dump().find("\"written\":false"), std::string::npos);
}

TEST_F(ParallelChecks, GameLogMissingStopsTheRunAtTheSameAk) {
    // Only the 350th AK keeps within the limits, so only it reaches the
    // game log, which is not there: the run stops at it, before its entry.
    t.write("CUP.DEF", "MIN 20000\nMAX 60000\nLOG GAME.LOG\n");
    ASSERT_EQ(::unlink(t.dir.file("GAME.LOG").c_str()), 0);
    t.write("A0350.DAT", t.rifleak().set(field::value, "30000"));
    const Seen one = expectsame({"-S0"});
    EXPECT_EQ(one.run.status, 255);
    const std::string message = "ログファイル読み込み失敗。\n";
    ASSERT_GE(one.run.out.size(), message.size());
    EXPECT_EQ(one.run.out.substr(one.run.out.size() - message.size()), message);
    const std::string err = one.files.at("_TAVRO.ERR");
    EXPECT_NE(err.find("A0349"), std::string::npos);
    EXPECT_EQ(err.find("A0351"), std::string::npos);
}

}  // namespace
}  // namespace tavro::test
