// The whole check run as a user sees it: AKs against the catalogues, the
// weapon data and a tournament's definition file.
#include <gtest/gtest.h>

#include <functional>

#include "cli/rule_tournament.h"
#include "support/padded.h"

namespace tavro::test {
namespace {

TEST(RuleRun, AgreeingAkIsListedAndAnyFindingKeepsAnAkOut) {
    TournamentRun r;
    r.write("CUP.DEF", "MAX 14000\nWEIGHTMAX 900\n");
    r.write("A.DAT", r.rifleak());
    // B states one weight point too many: only the rules see that.
    r.write("B.DAT", r.rifleak().set(field::weight, std::to_string(kRifleWeight + 1)));
    // C's rifle is the plus model: dearer than the cup allows.
    r.write("C.DAT", r.ak({r.t.weapon(0, "＋")}));
    r.write("D.DAT", r.rifleak());

    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "...." + kFindings);
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n" + akline(4, "D") + "\n"));
    // 840 of weight against an output of 900: 100 - 84000 (16 bits: 18464) / 900.
    EXPECT_EQ(r.errfile(), errentry(2, "B", "AKDATA : 価格  13990 :重量  840 :反応性能  80 :移動力  5\n") +
                               errentry(3, "C", "機体価値が違います。  14590Cr\n"));
}

TEST(RuleRun, EveryAkAgreeingEndsWithNoAbnormality) {
    TournamentRun r;
    r.write("CUP.DEF", "MAX 13990\nMIN 13990\nWEIGHTMIN 840\nWEIGHTMAX 840\nUSEMAX 1\n");
    r.write("A.DAT", r.rifleak());
    r.write("B.DAT", r.ak({r.t.weapon(0), r.t.weapon(1, "", "左手"), r.t.weapon(2, "", "左腕")})
                         .set(field::value, "13990")
                         .set(field::weight, "840"));
    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.status, 0);
    // B's extra weapons add to what the checks count: its stated figures no longer agree.
    EXPECT_EQ(run.out, ".." + kFindings);
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n"));

    r.write("B.DAT", r.rifleak());
    run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.out, ".." + kNoAbnormality);
    EXPECT_EQ(r.errfile(), "");
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n" + akline(2, "B") + "\n"));
}

struct RuleCase {
    const char* what;
    std::string def;                             // the definition file
    std::function<AkFixture(TournamentRun&)> ak;  // the one AK, A.DAT
    std::string detail;                          // its error report entry; empty: none
    std::string console = "";                    // printed between the checks and the dot
    bool listed = false;                         // the AK is in the list file
};

AkFixture rifle(TournamentRun& r) { return r.rifleak(); }

AkFixture armed(TournamentRun& r) {
    return r.ak({r.t.weapon(0), r.t.weapon(1, "", "左手"), r.t.weapon(2, "", "右肩")});
}

void expectrun(const RuleCase& c) {
    SCOPED_TRACE(c.what);
    TournamentRun r;
    r.write("CUP.DEF", c.def);
    r.write("A.DAT", c.ak(r));
    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.console + "." + (c.listed ? kNoAbnormality : kFindings));
    EXPECT_EQ(r.errfile(), c.detail.empty() ? "" : errentry(1, "A", c.detail));
    EXPECT_EQ(r.listfile(), c.listed ? crlf(akline(1, "A") + "\n") : "");
}

TEST(RuleRun, LimitsOfTheDefinitionFile) {
    const RuleCase cases[] = {
        {"value at the maximum", "MAX 13990\n", rifle, "", "", true},
        {"value above the maximum", "MAX 13989\n", rifle, "機体価値が違います。  13990Cr\n"},
        {"weight below the minimum", "WEIGHTMIN 841\n", rifle, "機体重量が違います。  840\n"},
        {"battles below the minimum", "EXPMIN 1\n", rifle, "戦歴が違います。      0\n"},
        {"speed above the maximum", "SPDMAX 5\n",
         [](TournamentRun& r) { return r.rifleak().set(akfield::speed, "6"); }, "反応速度が違います。  6\n"},
        {"wins above the maximum", "winmax 2\n",
         [](TournamentRun& r) { return r.rifleak().set(akfield::wins, "3"); }, "勝ち数が違います。    3\n"},
        {"use count at the maximum", "USEMAX 4\n",
         [](TournamentRun& r) { return r.rifleak().set(akweaponfield(1) + 38, "4"); },
         "武装の使用回数違反。  1)" + padded("ライフル") + "  4\n\n"},
        {"use count below the maximum", "USEMAX 5\n",
         [](TournamentRun& r) { return r.rifleak().set(akweaponfield(1) + 38, "4"); }, "", "", true},
        {"shield total above the maximum", "GRDMAX 14\n", armed, "盾防御率が違います。  15%\n\n"},
        {"shield total at the maximum", "GRDMAX 15\n", armed, "", "", true},
        {"reaction amplifier banned", "TURBO\n", rifle, "武装違反。：反応増幅装置（増幅器Ｔ）\n"},
        // The stops: a value finding leaves the banned type and the first
        // weapon untested.
        {"value ends the rule tests", "MAX 100\n射\n+Ｐ\n", rifle, "機体価値が違います。  13990Cr\n"},
        {"only the last finding's text", "EXPMIN 1\nWINMIN 1\nTURBO\n", rifle,
         "武装違反。：反応増幅装置（増幅器Ｔ）\n"},
    };
    for (const RuleCase& c : cases) expectrun(c);
}

TEST(RuleRun, StatedTotalsAgainstWhatTheChecksAddedUp) {
    const RuleCase cases[] = {
        {"weight one over", "", [](TournamentRun& r) { return r.rifleak().set(field::weight, "841"); },
         "AKDATA : 価格  13990 :重量  840 :反応性能  80 :移動力  5\n"},
        {"value one under with an MTL of 1000", "",
         [](TournamentRun& r) { return r.rifleak().set(field::value, "13989").set(field::mtl, "1000"); },
         "AKDATA : 価格  13990 :重量  840 :反応性能  83 :移動力  5\n"},
        {"an MC frame: 200 Cr dearer and 5 more", "",
         [](TournamentRun& r) {
             return r.rifleak().set(akfield::frame, "フレームＸ／ＭＣ").set(akfield::frameprice, "6200").set(field::value, "14190").set(field::weight, "1");
         },
         "AKDATA : 価格  14190 :重量  840 :反応性能  85 :移動力  5\n"},
        {"an MC frame that agrees", "",
         [](TournamentRun& r) { return r.rifleak().set(akfield::frame, "フレームＸ／ＭＣ").set(akfield::frameprice, "6200").set(field::value, "14190"); },
         "", "", true},
    };
    for (const RuleCase& c : cases) expectrun(c);
}

TEST(RuleRun, WeaponTypesRangeAndFirstWeapon) {
    auto aim = [](int t) {
        return [=](TournamentRun& r) { return r.rifleak().set(akfield::target1, std::to_string(t)); };
    };
    const RuleCase cases[] = {
        // A lone two-byte character is a type line: the beam sword (Ｂ剣) is
        // refused, and 剣 is no name.
        {"a lone 剣", "剣\n", armed, "武器タイプ違反。      3)" + padded("ビームソード") + "  Ｂ剣\n"},
        {"two banned sets, both met", "Ｂ\n剣\n", armed, "武器タイプ違反。      3)" + padded("ビームソード") + "  Ｂ剣\n"},
        {"two banned sets, one met", "射\n剣\n", armed, "", "", true},
        {"+Ｐ Ａ: the first weapon needs Ｐ or Ａ", "+Ｐ Ａ\n", armed, "",
         "第一使用タイプ違反。  1)" + padded("ライフル") + "  射\n\n"},
        {"+ＰＡ: a required name", "+ＰＡ\n", armed, "武器タイプ違反。      16)" + padded("SEN") + "  \n"},
        {"first weapon of a required type after an unfired shield", "+Ｂ\n",
         [](TournamentRun& r) { return r.ak({r.t.weapon(1, "", "左手"), r.t.weapon(2)}); }, "", "", true},
        {"first weapon of a banned type", "-射\n", armed, "",
         "第一使用タイプ違反。  1)" + padded("ライフル") + "  射\n\n"},
        {"no weapon fires", "+射\n", [](TournamentRun& r) { return r.ak({r.t.weapon(1, "", "左手")}); }, "",
         "第一使用タイプ違反。  \n\n"},
        {"RANGE 0 allows range 9: aimed at 5, which has a hit rate", "RANGE 0\n", aim(5), "", "", true},
        {"aimed past the hit rates", "RANGE 0\n", aim(6), "攻撃レンジ違反。      1)" + padded("ライフル") + " 攻撃目標:6\n"},
        {"aimed past the range", "RANGE 4\n", aim(5), "攻撃レンジ違反。      1)" + padded("ライフル") + " 攻撃目標:5\n"},
        {"aimed at no range", "RANGE\n", aim(0), "攻撃レンジ違反。      1)" + padded("ライフル") + " 攻撃目標:0\n"},
    };
    for (const RuleCase& c : cases) expectrun(c);
}

TEST(RuleRun, NameListAndDefinitionFileTraps) {
    const std::string emptyslot = "使用禁止武器違反。    6)" + padded("") + "\n";
    const RuleCase cases[] = {
        {"banned base name of a suffixed weapon", "-ライフル\n",
         [](TournamentRun& r) { return r.ak({r.t.weapon(0, "Ａ")}); }, "使用禁止武器違反。    1)" + padded("ライフル") + "\n"},
        {"a name of several characters needs no sign", "ライフル\n", rifle,
         "使用禁止武器違反。    1)" + padded("ライフル") + "\n"},
        {"banned COM at its later place", "-ＣＯＭ３\n", rifle, "使用禁止武器違反。    10)" + padded("ＣＯＭ３") + "\n"},
        {"required names present", "+ライフル\n+エンジンＥ\n", rifle, "", "", true},
        // A comment-only line and a line opened by a tab are empty banned
        // names: an empty weapon slot is refused.
        {"a comment-only line", "; only words\n", rifle, emptyslot},
        {"a tab before a type letter", "\t剣\n", rifle, emptyslot},
        {"six weapons leave no empty slot", "; only words\n",
         [](TournamentRun& r) {
             return r.ak({r.t.weapon(0), r.t.weapon(0, "", "左手"), r.t.weapon(0, "", "右腕"), r.t.weapon(0, "", "左腕"),
                          r.t.weapon(0, "", "右肩"), r.t.weapon(0, "", "左肩")});
         },
         "", "", true},
        // VERSION is a VER line whose version is the rest of the word.
        {"VERSION 2", "VERSION 2\n", rifle, "武器バージョン違反。  Ver.V1.0\n"},
        {"VER of which the AK's version is the start", "VER V1.05\n", rifle, "", "", true},
    };
    for (const RuleCase& c : cases) expectrun(c);
}

TEST(RuleRun, WeaponDataNamedInTheDefinitionFile) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    // LOCAL (mode 2) still means weapon data in use once the directory is set.
    r.write("CUP.DEF", "WEPON DATA LOCAL\nMAX 100\n");
    TavroRun run = runtavro(r.dir.path(), {"-S0", "CUP.DEF"});
    EXPECT_EQ(run.out, "." + kFindings);
    EXPECT_EQ(r.errfile(), errentry(1, "A", "機体価値が違います。  13990Cr\n"));

    // A tab after the directory: the second word is empty, not LOCAL, and
    // the directory is the same.
    r.write("CUP.DEF", "WEPON DATA\tLOCAL\nMAX 100\n");
    run = runtavro(r.dir.path(), {"-S0", "CUP.DEF"});
    EXPECT_EQ(run.out, "." + kFindings);
    EXPECT_EQ(r.errfile(), errentry(1, "A", "機体価値が違います。  13990Cr\n"));

    // Weapon data switched off: no check runs and the AK is listed.
    r.write("CUP.DEF", "WEPON\nMAX 100\n");
    run = runtavro(r.dir.path(), {"-S0", "CUP.DEF"});
    EXPECT_EQ(run.out, "." + kNoAbnormality);
    EXPECT_EQ(r.listfile(), crlf(akline(1, "A") + "\n"));
}

}  // namespace
}  // namespace tavro::test
