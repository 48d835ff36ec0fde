// The rule check on one AK, in process: limits, early stops, the totals line,
// weapons, first weapon, name list, shields and the reaction amplifier.
#include "rules/rulecheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/exit.h"
#include "rules/typecodes.h"
#include "support/akdatafixture.h"
#include "support/padded.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

using test::padded;

// Fills slot j, which the reports number j + 1. The weapon hits at distances 1 and 2 and aims at
// 1; hit 0 makes a named weapon that does not fire. The slot is returned so that a caller can add
// fields such as behit.
WeaponSlot& weapon(AkData& ak, int j, std::string name, std::string type, int16_t hit = 50) {
    WeaponSlot& w = ak.w[static_cast<std::size_t>(j)];
    w.name = std::move(name);
    w.type = std::move(type);
    w.hitrate = {};
    w.hitrate[0] = hit;
    w.hitrate[1] = hit;
    w.usecount = 10;
    w.target = 1;
    return w;
}

// A plain AK whose stated value and weight the other checks confirmed, with
// one firing weapon; it keeps every default rule.
void plainak(RunContext& ctx) {
    AkData& ak = ctx.ak;
    test::plainakdata(ak);
    ak.weight = 4800;
    ak.battles = 10;
    ak.wins = 5;
    ak.speed = 30;
    ak.ver = "V1.0";
    ak.com = "ＣＯＭ１";
    ak.md = "ＭＤ２";
    ak.armourname = "装甲";
    ak.engine = "エンジン";
    ak.escape = "脱出";
    ak.frame = "フレーム";
    ak.mover = "ムーバー";
    ak.sensortag = "SEN";
    weapon(ak, 0, "ビームライフル", "Ｂ");
    // The totals are compared in this mode; with WepMode::local they are not.
    ctx.set.wepmode = WepMode::inuse;
    // Both sums equal the stated value and weight, since a difference in either would bring the
    // totals line into the report.
    ctx.sumprice = 12000;
    ctx.sumweight = 4800;
}

struct Judged {
    int result;
    std::string report;   // the error report's bytes
    std::string console;  // what was printed
};

// Each call builds its own directory, console and context, so cases cannot affect each other. The
// setup runs after plainak and so overrides its defaults, and the report is read before the
// directory goes out of scope.
Judged judge(const std::function<void(RunContext&)>& setup) {
    test::TempDir dir;
    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.files.errfile = dir.file("_TAVRO.ERR");
    plainak(ctx);
    setup(ctx);
    int result = check_rule(ctx, 0);
    return {result, test::readbytes(ctx.files.errfile), con.output()};
}

// One error report entry with the given detail.
std::string entry(const std::string& detail) { return test::plainakentry(detail); }

struct Case {
    const char* what;
    std::function<void(RunContext&)> setup;
    std::string detail;  // empty: the AK passes
};

// A failing case must give exactly one entry, as the whole report is compared. Faults that print
// to the console need a table of their own, because here it has to stay empty.
void expectcases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Judged j = judge(c.setup);
        if (c.detail.empty()) {
            EXPECT_EQ(j.result, 0);
            EXPECT_EQ(j.report, "");
        } else {
            EXPECT_EQ(j.result, 1);
            EXPECT_EQ(j.report, entry(c.detail));
        }
        EXPECT_EQ(j.console, "");
    }
}

TEST(RuleCheck, PlainAkPasses) {
    Judged j = judge([](RunContext&) {});
    EXPECT_EQ(j.result, 0);
    EXPECT_EQ(j.report, "");
    EXPECT_EQ(j.console, "");
}

// Record limits include their bounds: a value of 12000 passes with max or min at 12000. The upper
// use-count limit does not: 10 uses fail at usemax 10 and pass at 11, and 32767 uses fail even
// with the defaults. usemin is inclusive again.
TEST(RuleCheck, LimitsAtAndPastTheirBounds) {
    expectcases({
        {"value at max", [](RunContext& c) { c.set.max = 12000; }, ""},
        {"value above max", [](RunContext& c) { c.set.max = 11999; }, "機体価値が違います。  12000Cr\n"},
        {"value at min", [](RunContext& c) { c.set.min = 12000; }, ""},
        {"value below min", [](RunContext& c) { c.set.min = 12001; }, "機体価値が違います。  12000Cr\n"},
        {"negative value is above any max",
         [](RunContext& c) { c.ak.value = c.sumprice = -5; }, "機体価値が違います。  -5Cr\n"},
        {"weight at max", [](RunContext& c) { c.set.weightmax = 4800; }, ""},
        {"weight above max", [](RunContext& c) { c.set.weightmax = 4799; }, "機体重量が違います。  4800\n"},
        {"weight below min", [](RunContext& c) { c.set.weightmin = 4801; }, "機体重量が違います。  4800\n"},
        {"negative weight is above the default max",
         [](RunContext& c) { c.ak.weight = c.sumweight = -1; }, "機体重量が違います。  -1\n"},
        {"battles at max", [](RunContext& c) { c.set.expmax = 10; }, ""},
        {"battles above max", [](RunContext& c) { c.set.expmax = 9; }, "戦歴が違います。      10\n"},
        {"battles below min", [](RunContext& c) { c.set.expmin = 11; }, "戦歴が違います。      10\n"},
        {"speed at min", [](RunContext& c) { c.set.spdmin = 30; }, ""},
        {"speed above max", [](RunContext& c) { c.set.spdmax = 29; }, "反応速度が違います。  30\n"},
        {"speed below min", [](RunContext& c) { c.set.spdmin = 31; }, "反応速度が違います。  30\n"},
        {"wins at max", [](RunContext& c) { c.set.winmax = 5; }, ""},
        {"wins above max", [](RunContext& c) { c.set.winmax = 4; }, "勝ち数が違います。    5\n"},
        {"wins below min", [](RunContext& c) { c.set.winmin = 6; }, "勝ち数が違います。    5\n"},
        {"use count below max", [](RunContext& c) { c.set.usemax = 11; }, ""},
        {"use count at max",
         [](RunContext& c) { c.set.usemax = 10; },
         "武装の使用回数違反。  1)" + padded("ビームライフル") + "  10\n\n"},
        {"use count at min", [](RunContext& c) { c.set.usemin = 10; }, ""},
        {"use count below min",
         [](RunContext& c) { c.set.usemin = 11; },
         "武装の使用回数違反。  1)" + padded("ビームライフル") + "  10\n\n"},
        {"use count 32767 with the defaults",
         [](RunContext& c) { c.ak.w[0].usecount = 32767; },
         "武装の使用回数違反。  1)" + padded("ビームライフル") + "  32767\n\n"},
    });
}

// The AK passes when its version is a leading part of the required one: V1 and an empty version
// pass against V1.0, but V1.0 fails against V1.
TEST(RuleCheck, WeaponDataVersion) {
    auto version = [](bool on, std::string wepver, std::string ver) {
        return [=](RunContext& c) {
            c.set.verset = on;
            c.set.wepver = wepver;
            c.ak.ver = ver;
        };
    };
    expectcases({
        {"same version", version(true, "V1.0", "V1.0"), ""},
        {"leading part of the required version", version(true, "V1.0", "V1"), ""},
        {"empty version", version(true, "V1.0", ""), ""},
        {"other version", version(true, "V1.0", "V1.1"), "武器バージョン違反。  Ver.V1.1\n"},
        {"longer than the required version", version(true, "V1", "V1.0"), "武器バージョン違反。  Ver.V1.0\n"},
        {"test off", version(false, "V1.0", "V2"), ""},
    });
}

// Faults of every later step, which a value, weight or version finding must
// leave untested: no other text, no console line, no log read (the named log
// does not exist and would end the program).
void everylaterfault(RunContext& c) {
    c.set.expmax = 1;
    c.set.firstneedon = true;
    c.set.firstneed1 = {0, 0, 0x0100, 0};  // Ｐ
    c.ak.w[0].hitrate = {};
    c.set.banlist[0] = "-" + padded("ビームライフル");
    c.set.bancount = 1;
    c.set.logon = true;
    c.set.logfile = "NOSUCH.LOG";
    // Differs from the stated 12000, so the totals line would appear. It is also below the max of
    // 100 set in the value case, which shows that the limit judges the stated value and not this
    // sum.
    c.sumprice = 1;
}

TEST(RuleCheck, ValueWeightAndVersionEndTheRuleTests) {
    expectcases({
        {"value",
         [](RunContext& c) {
             everylaterfault(c);
             c.set.max = 100;
         },
         "機体価値が違います。  12000Cr\n"},
        {"weight",
         [](RunContext& c) {
             everylaterfault(c);
             c.set.weightmax = 100;
         },
         "機体重量が違います。  4800\n"},
        {"version after the record limits",
         [](RunContext& c) {
             // The 10 battles against expmax 1 are already a finding when the version is tested,
             // yet only the version text is reported: it replaces the earlier text, and the steps
             // after it are skipped.
             everylaterfault(c);
             c.set.verset = true;
             c.set.wepver = "V2";
         },
         "武器バージョン違反。  Ver.V1.0\n"},
    });
}

TEST(RuleCheck, OnlyTheLastFindingsTextIsReported) {
    Judged j = judge([](RunContext& c) {
        c.set.expmax = 1;
        c.set.spdmax = 1;
        c.set.winmax = 1;
        c.sumprice = 1;  // the totals line waits for a clean record
    });
    EXPECT_EQ(j.result, 1);
    // Wins are tested last of the three, and each finding replaces the text before it, so one
    // entry stands for all.
    EXPECT_EQ(j.report, entry("勝ち数が違います。    5\n"));

    // A later finding of a slot replaces the record's text.
    j = judge([](RunContext& c) {
        c.set.expmax = 1;
        c.set.usemax = 5;
    });
    EXPECT_EQ(j.report, entry("武装の使用回数違反。  1)" + padded("ビームライフル") + "  10\n\n"));
}

struct PerfCase {
    int32_t mtl;
    int16_t engoutput;
    int16_t sumweight;
    std::string frame;
    int16_t perf;
};

TEST(RuleCheck, ReactionPerformance) {
    // The result adds three parts. MTL gives the truncated fourth root of a tenth of its size,
    // with its sign: 1000 gives 3. The engine gives 100 less weight times 100 over output, or
    // nothing when the output is below the weight. A frame ending in ／ＭＣ adds 5 if there is an
    // engine. So MTL 1000, output 1000 and weight 800 give 3 + 86 = 89.
    const PerfCase cases[] = {
        {0, 0, 300, "フレーム", 0},
        {1000, 0, 300, "フレーム", 3},      // fourth root of 100 is 3.16
        {-1000, 0, 300, "フレーム", -3},
        {9, 0, 300, "フレーム", 0},         // 9 / 10 is 0
        {-32768, 0, 300, "フレーム", -7},   // fourth root of 3276 is 7.56
        {0, 1000, 300, "フレーム", 70},     // 100 - 30000 / 1000
        {0, 1000, 800, "フレーム", 86},     // 80000 keeps 14464: 100 - 14
        {1000, 1000, 800, "フレーム", 89},
        {0, 1000, 300, "フレーム／ＭＣ", 75},
        {0, 1000, 300, "Ｘ／ＭＣ", 75},
        {0, 1000, 300, "X／ＭＣ", 70},       // at an odd byte position
        {0, 0, 300, "／ＭＣ", 0},            // no engine: the frame plays no part
        {0, 299, 300, "フレーム／ＭＣ", 5}, // output below the weight adds nothing
        {0, 300, 300, "フレーム", 0},
    };
    for (const PerfCase& p : cases) {
        platform::BufferConsole con;
        RunContext ctx(con);
        ctx.ak.mtl = p.mtl;
        ctx.ak.engoutput = p.engoutput;
        ctx.sumweight = p.sumweight;
        ctx.ak.frame = p.frame;
        EXPECT_EQ(reactperf(ctx), p.perf) << p.mtl << " " << p.engoutput << " " << p.sumweight << " " << p.frame;
    }
}

TEST(RuleCheck, TotalsLineShowsWhatTheChecksAddedUp) {
    auto totals = [](int32_t mtl, int16_t sumweight, std::string frame) {
        return [=](RunContext& c) {
            c.ak.mtl = mtl;
            c.ak.engoutput = 1000;
            c.ak.frame = frame;
            c.sumweight = sumweight;
            // Lies 500 below the stated 12000, so each case built here brings up the totals line.
            // Its performance figure follows the sums of ReactionPerformance: -3 + 70 + 5 = 72 for
            // the third case.
            c.sumprice = 11500;
        };
    };
    expectcases({
        {"sumweight 300", totals(0, 300, "フレーム"), "AKDATA : 価格  11500 :重量  300 :反応性能  70 :移動力  4\n"},
        {"sumweight 800 and mtl 1000", totals(1000, 800, "フレーム"),
         "AKDATA : 価格  11500 :重量  800 :反応性能  89 :移動力  5\n"},
        {"mtl -1000 and an MC frame", totals(-1000, 300, "フレーム／ＭＣ"),
         "AKDATA : 価格  11500 :重量  300 :反応性能  72 :移動力  4\n"},
        {"weight alone differs",
         [](RunContext& c) { c.sumweight = 4700; },
         "AKDATA : 価格  12000 :重量 4700 :反応性能   0 :移動力  1\n"},
        {"negative performance",
         [](RunContext& c) {
             c.ak.mtl = -32768;
             c.sumweight = 4700;
         },
         "AKDATA : 価格  12000 :重量 4700 :反応性能  -7 :移動力  1\n"},
        {"without weapon data the totals are not compared",
         [](RunContext& c) {
             // In this mode a sum of 0 is accepted against the stated 12000.
             c.set.wepmode = WepMode::local;
             c.sumprice = 0;
         },
         ""},
    });
}

TEST(RuleCheck, BannedTypes) {
    const TypeSet beam{0x0010, 0, 0, 0};    // Ｂ
    const TypeSet shield{0x0800, 0, 0, 0};  // 盾
    const TypeSet missile{0x0040, 0, 0, 0}; // Ｍ
    // The weapon in slot 2 carries two types, 盾 and Ｍ. It is refused when it shares a type with
    // both sets, so kAllTypes as the second leaves the decision to the first, while 盾 with Ｂ lets
    // it pass.
    auto banned = [](TypeSet s1, TypeSet s2) {
        return [=](RunContext& c) {
            weapon(c.ak, 1, "シールド", "盾Ｍ", 0);
            c.set.bantypeon = true;
            c.set.bantype1 = s1;
            c.set.bantype2 = s2;
        };
    };
    const std::string text = "武器タイプ違反。      2)" + padded("シールド") + "  盾Ｍ\n";
    expectcases({
        {"one set", banned(shield, kAllTypes), text},
        {"one set that no weapon has", banned(TypeSet{0, 1, 0, 0}, kAllTypes), ""},
        {"two sets both met", banned(shield, missile), text},
        {"two sets, the second not met", banned(shield, beam), ""},
        {"test off", [&](RunContext& c) { banned(shield, kAllTypes)(c), c.set.bantypeon = false; }, ""},
        // A refused weapon skips its range and use-count tests.
        {"rest of the slot skipped",
         [&](RunContext& c) {
             banned(shield, kAllTypes)(c);
             // 99 uses would break usemax 50, and that later finding would replace the type text.
             // The type text surviving shows that the slot's other tests were skipped.
             c.ak.w[1].usecount = 99;
             c.set.usemax = 50;
         },
         text},
    });
}

TEST(RuleCheck, AttackRange) {
    // The target has to lie between 1 and the limit, and the weapon needs a hit rate at that
    // distance. hit3 is the rate at distance 3, which weapon() leaves at 0.
    auto range = [](uint16_t limit, int16_t target, int16_t hit3) {
        return [=](RunContext& c) {
            c.set.rangeon = true;
            c.set.range = limit;
            c.ak.w[0].target = target;
            c.ak.w[0].hitrate[2] = hit3;
        };
    };
    auto text = [](int t) { return "攻撃レンジ違反。      1)" + padded("ビームライフル") + " 攻撃目標:" + std::to_string(t) + "\n"; };
    expectcases({
        {"target 3 with a hit rate at 3", range(9, 3, 40), ""},
        {"target 3 without a hit rate at 3", range(9, 3, 0), text(3)},
        {"target at the range", range(3, 3, 40), ""},
        {"target past the range", range(2, 3, 40), text(3)},
        {"target 0", range(9, 0, 40), text(0)},
        {"target 10", range(9, 10, 40), text(10)},
        {"test off", [&](RunContext& c) { range(2, 3, 0)(c), c.set.rangeon = false; }, ""},
    });
}

TEST(RuleCheck, ShieldTotal) {
    auto shields = [](uint16_t grdmin, uint16_t grdmax, std::string type2) {
        return [=](RunContext& c) {
            // Defence rates are summed over the slots, once per shield unit in the type: 10 + 15 =
            // 25, or 10 + 2 * 15 = 40 with 盾盾. Slot 3 stays empty between the two, so a gap must
            // not end the sum. A total equal to the maximum passes.
            weapon(c.ak, 1, "シールド", "盾", 0).behit = 10;
            // Type text is read two bytes at a time, so the one-byte X in X盾 puts the shield out
            // of step and only the other slot's 10 counts.
            weapon(c.ak, 3, "大盾", type2, 0).behit = 15;
            c.set.grdmin = grdmin;
            c.set.grdmax = grdmax;
        };
    };
    expectcases({
        {"at the maximum", shields(0, 25, "盾"), ""},
        {"above the maximum", shields(0, 20, "盾"), "盾防御率が違います。  25%\n\n"},
        {"below the minimum", shields(26, 100, "盾"), "盾防御率が違います。  25%\n\n"},
        {"a type with two shield units counts twice", shields(0, 39, "盾盾"), "盾防御率が違います。  40%\n\n"},
        {"a shield unit out of step is none", shields(0, 10, "X盾"), ""},
    });
}

TEST(RuleCheck, ReactionAmplifierBan) {
    expectcases({
        {"banned and fitted",
         [](RunContext& c) {
             c.set.turboban = true;
             c.ak.turbo = "ブースター";
         },
         "武装違反。：反応増幅装置（ブースター）\n"},
        {"banned, none fitted", [](RunContext& c) { c.set.turboban = true; }, ""},
        {"fitted, not banned", [](RunContext& c) { c.ak.turbo = "ブースター"; }, ""},
    });
}

// First-weapon tests: the console lines, and the AK failing without an entry.
struct FirstCase {
    const char* what;
    std::function<void(RunContext&)> setup;
    std::string console;  // empty: the test passes
    // Kept apart from the console text because a first-weapon fault only prints, while other rules
    // write entries. Cases without such an entry leave it out and take the empty default.
    std::string detail = "";  // an entry of another rule
};

const TypeSet kPtype{0, 0, 0x0100, 0};   // Ｐ
const TypeSet kAtype{0, 0, 0, 0x0004};   // Ａ
const TypeSet kPAtype{0, 0, 0x0100, 0x0004};

// A weapon meets the need by sharing a type with s1 or by having all the types of s2. No weapon
// here has every type, so the default kAllTypes leaves s1 to decide alone.
void needs(RunContext& c, TypeSet s1, TypeSet s2 = kAllTypes) {
    c.set.firstneedon = true;
    c.set.firstneed1 = s1;
    c.set.firstneed2 = s2;
}

// A weapon is refused when it shares a type with both sets. The default kAllTypes again leaves s1
// to decide, but here by being met, not by being out of reach.
void bans(RunContext& c, TypeSet s1, TypeSet s2 = kAllTypes) {
    c.set.firstbanon = true;
    c.set.firstban1 = s1;
    c.set.firstban2 = s2;
}

std::string firstline(int slot, const std::string& name, const std::string& type) {
    return "第一使用タイプ違反。  " + std::to_string(slot) + ")" + padded(name) + "  " + type + "\n\n";
}

// Slots are read in order up to the first firing weapon. The need can be settled by a weapon on
// the way that has the required type, even an unfired one, while the ban judges only the firing
// weapon. Weapons behind that one count for neither.
TEST(RuleCheck, FirstWeapon) {
    const FirstCase cases[] = {
        {"required type on a later firing weapon after an unfired shield",
         [](RunContext& c) {
             weapon(c.ak, 0, "シールド", "盾", 0);
             weapon(c.ak, 1, "パイル", "Ｐ");
             needs(c, kPtype);
         },
         ""},
        {"first firing weapon lacks the required type",
         [](RunContext& c) {
             weapon(c.ak, 0, "シールド", "盾", 0);
             weapon(c.ak, 1, "アックス", "Ａ");
             weapon(c.ak, 2, "パイル", "Ｐ");
             needs(c, kPtype);
         },
         firstline(2, "アックス", "Ａ")},
        {"an earlier unfired weapon of the required type settles the test",
         [](RunContext& c) {
             // With hit 0 this weapon cannot be the first to fire, yet its type meets the need
             // before the axe is reached.
             weapon(c.ak, 0, "パイル", "Ｐ", 0);
             weapon(c.ak, 1, "アックス", "Ａ");
             needs(c, kPtype);
         },
         ""},
        {"no named weapon fires",
         [](RunContext& c) {
             // With no firing weapon to name, the console line carries neither slot nor name.
             c.ak.w[0].hitrate = {};
             needs(c, kPtype);
         },
         "第一使用タイプ違反。  \n\n"},
        {"a second required set: all its types",
         [](RunContext& c) {
             weapon(c.ak, 0, "パイルアックス", "ＰＡ");
             // The first set holds a type the weapon lacks, so only the second can decide, and it
             // asks for both Ｐ and Ａ.
             needs(c, TypeSet{0, 1, 0, 0}, kPAtype);
         },
         ""},
        {"a second required set: not all its types",
         [](RunContext& c) {
             weapon(c.ak, 0, "パイル", "Ｐ");
             needs(c, TypeSet{0, 1, 0, 0}, kPAtype);
         },
         firstline(1, "パイル", "Ｐ")},
        {"a second required set does not undo the first",
         [](RunContext& c) {
             weapon(c.ak, 0, "パイル", "Ｐ");
             needs(c, kPtype, kPAtype);
         },
         ""},
        {"banned type on the first firing weapon",
         [](RunContext& c) {
             weapon(c.ak, 0, "シールド", "盾Ｐ", 0);
             weapon(c.ak, 1, "パイル", "Ｐ");
             bans(c, kPtype);
         },
         firstline(2, "パイル", "Ｐ")},
        {"banned type on a later firing weapon only",
         [](RunContext& c) {
             // Slot 1 still holds the plain AK's beam rifle, which fires first and is not of the
             // banned type.
             weapon(c.ak, 1, "パイル", "Ｐ");
             bans(c, kPtype);
         },
         ""},
        {"two banned sets, one met",
         [](RunContext& c) {
             weapon(c.ak, 0, "パイル", "Ｐ");
             bans(c, kPtype, kAtype);
         },
         ""},
        {"a weapon of a banned type is not the first weapon",
         [](RunContext& c) {
             weapon(c.ak, 0, "アックス", "Ａ");
             weapon(c.ak, 1, "パイル", "Ｐ");
             // The type ban takes slot 1 out of the search, so the pile in slot 2 becomes the
             // first weapon and meets the need; only the type entry is left.
             c.set.bantypeon = true;
             c.set.bantype1 = kAtype;
             needs(c, kPtype);
         },
         "", "武器タイプ違反。      1)" + padded("アックス") + "  Ａ\n"},
        {"required and banned both broken by one weapon",
         [](RunContext& c) {
             weapon(c.ak, 0, "アックス", "Ａ");
             needs(c, kPtype);
             bans(c, kAtype);
         },
         firstline(1, "アックス", "Ａ") + firstline(1, "アックス", "Ａ")},
    };
    for (const FirstCase& fc : cases) {
        SCOPED_TRACE(fc.what);
        Judged j = judge(fc.setup);
        EXPECT_EQ(j.console, fc.console);
        EXPECT_EQ(j.result, fc.console.empty() && fc.detail.empty() ? 0 : 1);
        // The first-weapon test writes no entry of its own.
        EXPECT_EQ(j.report, fc.detail.empty() ? "" : entry(fc.detail));
    }
}

TEST(RuleCheck, FirstWeaponFaultKeepsAnEarlierEntry) {
    Judged j = judge([](RunContext& c) {
        c.set.winmax = 1;
        weapon(c.ak, 0, "アックス", "Ａ");
        needs(c, kPtype);
    });
    EXPECT_EQ(j.result, 1);
    EXPECT_EQ(j.console, firstline(1, "アックス", "Ａ"));
    // Unlike a use-count finding, a first-weapon fault leaves the stored text alone, so the wins
    // entry is still written and the fault shows on the console only.
    EXPECT_EQ(j.report, entry("勝ち数が違います。    5\n"));
}

void names(RunContext& c, std::initializer_list<std::string> entries) {
    c.set.bancount = 0;
    for (const std::string& e : entries) {
        // The first character, + for required or - for banned, stays in front, and the rest is
        // padded to the name column. A bare - thus becomes an entry with an empty name.
        c.set.banlist[static_cast<std::size_t>(c.set.bancount)] = e.substr(0, 1) + padded(e.substr(1));
        c.set.bancount = static_cast<int16_t>(c.set.bancount + 1);
    }
}

void sixweapons(RunContext& c) {
    for (int j = 0; j < 6; ++j) weapon(c.ak, j, "ブレード" + std::to_string(j), "剣", 0);
    c.ak.w[0].hitrate[0] = 40;
}

TEST(RuleCheck, NameList) {
    // Item numbers run through the weapon slots 1 to 6 and on to the sensor at 15; a missing
    // required name is reported at 16, past the end. When several places match, the last one is
    // reported: the empty-named entry meets slots 2 to 6 and gives 6, and the list of five parts
    // gives the mover's 14.
    auto banned = [](int item, std::string text) { return "使用禁止武器違反。    " + std::to_string(item) + ")" + padded(text) + "\n"; };
    expectcases({
        {"banned base name of a suffixed weapon",
         [](RunContext& c) {
             weapon(c.ak, 2, "ビームライフルＡ＋", "Ｂ");
             // This is only the tail of the banned name, so slot 1 must not match, while the
             // suffixed name in slot 3 does.
             c.ak.w[0].name = "ライフル";
             names(c, {"-ビームライフル"});
         },
         banned(3, "ビームライフル")},
        {"banned COM is reported at its later place",
         [](RunContext& c) { names(c, {"-ＣＯＭ１"}); }, banned(10, "ＣＯＭ１")},
        {"banned frame without its MC ending",
         [](RunContext& c) {
             // The ／ＭＣ ending is left out of the comparison, so a ban on the plain frame covers
             // this one too.
             c.ak.frame = "フレーム／ＭＣ";
             names(c, {"-フレーム"});
         },
         banned(13, "フレーム")},
        {"each part in its place",
         [](RunContext& c) { names(c, {"-ＭＤ２", "-装甲", "-エンジン", "-脱出", "-ムーバー"}); },
         banned(14, "ムーバー")},
        {"the sensor's short text",
         [](RunContext& c) {
             c.ak.sensortag = "センサ";
             names(c, {"-センサ"});
         },
         banned(15, "センサ")},
        {"empty-named entry and an empty weapon slot",
         [](RunContext& c) { names(c, {"-"}); }, banned(6, "")},
        {"empty-named entry and no escape device",
         [](RunContext& c) {
             sixweapons(c);
             // With all six slots named, the missing escape device at place 12 is the only empty
             // name left to match.
             c.ak.escape = "";
             names(c, {"-"});
         },
         banned(12, "")},
        {"empty-named entry, every place named",
         [](RunContext& c) {
             sixweapons(c);
             names(c, {"-"});
         },
         ""},
        {"required name present",
         [](RunContext& c) { names(c, {"+ビームライフル", "+エンジン"}); }, ""},
        {"required name missing",
         [](RunContext& c) { names(c, {"+ロケット"}); },
         "武器タイプ違反。      16)" + padded("SEN") + "  \n"},
        {"names compare over 30 bytes",
         [](RunContext& c) {
             c.ak.mover = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ1";  // 31 bytes
             names(c, {"-ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"});
         },
         banned(14, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ")},
    });
}

TEST(RuleCheck, MissingLogEndsTheProgram) {
    test::TempDir dir;
    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.files.errfile = dir.file("_TAVRO.ERR");
    plainak(ctx);
    ctx.set.winmax = 1;  // a rule finding that will never be written
    ctx.set.logon = true;
    ctx.set.logfile = dir.file("NOSUCH.LOG");
    // The end of the program reaches the test as an exception, so what was left behind can be
    // checked: a message on the console and no report file, as the run stops before the wins entry
    // is written.
    try {
        check_rule(ctx, 0);
        FAIL() << "the run went on";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(con.output(), "ログファイル読み込み失敗。\n");
    EXPECT_FALSE(test::exists(ctx.files.errfile));
}

TEST(RuleCheck, LogDisagreementFailsTheAkWithoutARuleEntry) {
    test::TempDir dir;
    // A ranking line for the AK whose battles differ, and its money line.
    std::string rank = "|  1|" + std::string("ブレイド      ") + "|" + std::string(16, ' ') + "|" +
                       std::string(16, ' ') + "| 11  5 0 0|15000|\n";
    // Both lines are laid out by column, with 14 bytes for the AK's name and 18 for the pilot's.
    // The money of 15000 agrees with the AK, so 11 battles against 10 are the only difference.
    std::string money = " |" + std::string("ケイ              ") + "|" + std::string(10, ' ') + "|" +
                        std::string(10, ' ') + "15000|" + std::string(17, ' ') + "     0    |\n";
    test::writebytes(dir.file("GAME.LOG"), rank + money);
    Judged j = judge([&](RunContext& c) {
        c.set.logon = true;
        c.set.logfile = dir.file("GAME.LOG");
    });
    EXPECT_EQ(j.result, 1);
    EXPECT_EQ(j.report, entry("CATALOG:場数  11 :勝数   5 :破壊数  0 :脱出数  0\n"
                              "AKDATA :場数  10 :勝数   5 :破壊数  0 :脱出数  0\n"));

    // The log's entries come before the rule check's own.
    j = judge([&](RunContext& c) {
        c.set.logon = true;
        c.set.logfile = dir.file("GAME.LOG");
        // Adds a rule fault to the log's, to show that both entries are kept: a rule text replaces
        // an earlier rule text but not what the log check wrote.
        c.set.turboban = true;
        c.ak.turbo = "ブースター";
    });
    EXPECT_EQ(j.report, entry("CATALOG:場数  11 :勝数   5 :破壊数  0 :脱出数  0\n"
                              "AKDATA :場数  10 :勝数   5 :破壊数  0 :脱出数  0\n") +
                            entry("武装違反。：反応増幅装置（ブースター）\n"));
}

TEST(RuleCheck, ReportThatCannotBeOpened) {
    test::TempDir dir;
    platform::BufferConsole con;
    RunContext ctx(con);
    plainak(ctx);
    ctx.files.errfile = dir.file("missing/_TAVRO.ERR");
    EXPECT_EQ(check_rule(ctx, 0), 0);  // nothing to write
    ctx.set.winmax = 1;
    // The finding's text has nowhere to go, so the result is -1 and not the 1 of an ordinary
    // failed AK.
    EXPECT_EQ(check_rule(ctx, 0), -1);
    // Only a detail text needs the report: a first-weapon fault alone still fails.
    ctx.set.winmax = 32767;
    // No weapon fires, which is a fault that only prints, so the report that cannot be opened
    // plays no part.
    ctx.ak.w[0].hitrate = {};
    ctx.set.firstneedon = true;
    EXPECT_EQ(check_rule(ctx, 0), 1);
}

}  // namespace
}  // namespace tavro
