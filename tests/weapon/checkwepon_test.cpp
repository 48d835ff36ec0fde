// The weapon check in process: findings, the one detail reported, the
// running totals and the missing weapons.
#include <gtest/gtest.h>

#include <functional>

#include "platform/exit.h"
#include "support/padded.h"
#include "support/paramname.h"
#include "weapon/weapons.h"
#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

// Report lines show the name with its padding, so the expected texts need the padded form.
const std::string kRifle = padded("ライフル");

// The totals are added to, not set: the 100 and 1000 put in beforehand must still be in the sums.
// Slot 1 brings 60 and 37 (25 * 3 / 2, cut), slot 2 the plain 30 and 25.
TEST(CheckWepon, AgreeingWeaponsAddToTheTotalsAndWriteNothing) {
    WeaponRun run;
    run.data({rifle("ソード"), rifle()});
    // "Ａ＋": 12 attacks over the alternative 3 shells, doubled; weight
    // doubled; price raised by half.
    run.weapon(1, stated(rifle(), "Ａ＋", 8, 3, 60, 37));
    run.weapon(2, akweapon(rifle("ソード")));
    run.ctx.sumweight = 100;  // the catalogue checks' part
    run.ctx.sumprice = 1000;
    EXPECT_EQ(check_wepon(run.ctx, 0), 0);
    EXPECT_EQ(run.ctx.sumweight, 100 + 60 + 30);
    EXPECT_EQ(run.ctx.sumprice, 1000 + 37 + 25);
    EXPECT_FALSE(exists(run.dir.file("_TAVRO.ERR")));
    EXPECT_EQ(run.console(), "");
}

// Each change spoils a weapon that agrees with its record, so a case reports nothing but what it
// altered itself.
struct FindingCase {
    const char* what;
    std::function<void(AkWeapon&)> change;
    std::string detail;  // of slot 3, named ライフル
};

class OneFinding : public testing::TestWithParam<FindingCase> {};

// The weapon sits in slot 3 with the slots before it unset, which shows that the result is the
// slot number and not a count of findings.
TEST_P(OneFinding, ReportsTheSlotAndTheStatedFigure) {
    const FindingCase& c = GetParam();
    WeaponRun run;
    run.data({rifle()});
    AkWeapon w = akweapon(rifle());
    c.change(w);
    run.weapon(3, w);
    EXPECT_EQ(check_wepon(run.ctx, 0), 3) << c.what;
    EXPECT_EQ(run.report(), run.entry(c.detail)) << c.what;
}

// Must stay below kRifle: namespace-scope strings in one source file are built from top to bottom,
// and this one copies the other.
const std::string kName = "3)" + kRifle;

// The details show the stated figure, not the expected one. Most are padded to two places, so 0
// prints as " 0" while 250 takes the room it needs; the attack count and the shells get three. The
// two double cases fix part of the order of steps: price comes after destroy, and power after the
// attack count.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFinding,
    testing::Values(
        FindingCase{"destroy", [](AkWeapon& w) { w.destroy = 70; }, "AKDATA : " + kName + " : 破壊力 : 70\n"},
        FindingCase{"hitdown", [](AkWeapon& w) { w.hitdown = 0; }, "AKDATA : " + kName + " : 命中力ダウン :  0\n"},
        FindingCase{"evadedown", [](AkWeapon& w) { w.evadedown = 0; }, "AKDATA : " + kName + " : 回避力ダウン :  0\n"},
        FindingCase{"movedown", [](AkWeapon& w) { w.movedown = 0; }, "AKDATA : " + kName + " : 移動力ダウン :  0\n"},
        FindingCase{"comdown", [](AkWeapon& w) { w.comdown = 0; }, "AKDATA : " + kName + " : ＣＯＭダウン :  0\n"},
        FindingCase{"sensordown", [](AkWeapon& w) { w.sensordown = 0; }, "AKDATA : " + kName + " : センサーダウン :  0\n"},
        FindingCase{"antibeam", [](AkWeapon& w) { w.antibeam = 0; }, "AKDATA : " + kName + " : 対ビーム :  0\n"},
        FindingCase{"behit", [](AkWeapon& w) { w.behit = 0; }, "AKDATA : " + kName + " : 被弾率 :  0\n"},
        FindingCase{"armour", [](AkWeapon& w) { w.armour = 0; }, "AKDATA : " + kName + " : 装甲値 :  0\n"},
        FindingCase{"explode", [](AkWeapon& w) { w.explode = -1; }, "AKDATA : " + kName + " : 誘爆率 : -1\n"},
        FindingCase{"weight", [](AkWeapon& w) { w.weight = 3; }, "AKDATA : " + kName + " : 重量 :  3\n"},
        FindingCase{"price", [](AkWeapon& w) { w.price = 250; }, "AKDATA : " + kName + " : 価格 : 250\n"},
        FindingCase{"shells", [](AkWeapon& w) { w.useshell = 3; }, "AKDATA : " + kName + " : 攻撃回数 :   6 : 同時弾数 :   3\n"},
        FindingCase{"hit rate", [](AkWeapon& w) { w.hitrate[8] = 5; },
                    "AKDATA : " + kName + " : 命中率 :90 80 70 60 50 40 30  0  5 \n"},
        FindingCase{"power", [](AkWeapon& w) { w.power[0] = 100; },
                    "AKDATA : " + kName + " : 威力   :100 20 18 16  0  0  0  0  0 \n"},
        // Several findings in one slot: the last in the order of the steps.
        FindingCase{"price and destroy", [](AkWeapon& w) { w.price = 1; w.destroy = 1; },
                    "AKDATA : " + kName + " : 価格 :  1\n"},
        FindingCase{"power and shells", [](AkWeapon& w) { w.power[1] = 1; w.matkaisu = 1; },
                    "AKDATA : " + kName + " : 威力   :20  1 18 16  0  0  0  0  0 \n"}),
    tavro::test::bylabel(&FindingCase::what));

// The comparison uses the converted type, but the report prints the type as the weapon states it.
// The first check writes no entry, so the same run can be used again and its report still holds
// just one.
TEST(CheckWepon, TypeFindingShowsTheStatedType) {
    WeaponRun run;
    run.data({rifle()});
    // "射Ａ受Ｐ" is compared as "射Ｘ": it passes; "射Ｐ" does not.
    AkWeapon w = akweapon(rifle(), "", "右手", "射Ａ受Ｐ");
    run.weapon(1, w);
    EXPECT_EQ(check_wepon(run.ctx, 0), 0);
    w.type = "射Ｐ";
    run.weapon(1, w);
    EXPECT_EQ(check_wepon(run.ctx, 0), 1);
    EXPECT_EQ(run.report(), run.entry("AKDATA : 1)" + kRifle + " : 形式 : 射Ｐ\n"));
}

// A weapon's weight is added when its weight agrees and its price when its price agrees, whatever
// else is wrong. Slots 1 and 2 give the weight 30 + 30, slots 1 and 4 the price 25 + 25. Slot 3 is
// left unset, and the gap does not end the search.
TEST(CheckWepon, WeightAndPriceCountEachOnItsOwn) {
    WeaponRun run;
    run.data({rifle()});
    AkWeapon wronghit = akweapon(rifle());
    wronghit.hitrate[0] = 1;
    AkWeapon wrongprice = akweapon(rifle());
    wrongprice.price = 26;
    AkWeapon wrongweight = akweapon(rifle());
    wrongweight.weight = 31;
    run.weapon(1, wronghit);
    run.weapon(2, wrongprice);
    run.weapon(4, wrongweight);
    EXPECT_EQ(check_wepon(run.ctx, 0), 4);
    EXPECT_EQ(run.ctx.sumweight, 30 + 30);
    EXPECT_EQ(run.ctx.sumprice, 25 + 25);
    EXPECT_EQ(run.report(), run.entry("AKDATA : 4)" + kRifle + " : 重量 : 31\n"));
}

// The rocket's record comes first in the data, so slot 5 is traced before slot 2, and slot 2, met
// last, gives the result and the report. For the rocket 12 becomes 8 by Ｐ, and 8 over 2 shells is
// 4. For the rifle 12 over 3 shells is 4, doubled to 8 by ＋. One wrong figure of the pair is
// enough: slot 5 states the right count with the wrong shells, slot 2 the reverse.
TEST(CheckWepon, AttackCountFindingWritesTheTraceInTheOrderOfTheFile) {
    WeaponRun run;
    WeponRecord rocket = rifle("ロケット");
    rocket.type = "射Ｐ";
    run.data({rocket, rifle()});
    AkWeapon two = akweapon(rifle(), "Ａ＋");  // expects 8 and 3
    two.matkaisu = 9;
    run.weapon(2, two);
    AkWeapon five = akweapon(rocket, "Ｐ");  // expects 4 and 2
    five.useshell = 3;
    run.weapon(5, five);
    // Expected count; before the last Ｐ, before the last ＋, before the division.
    EXPECT_EQ(check_wepon(run.ctx, 0), 2);
    EXPECT_EQ(run.console(),
              "mat:4 12 4 8 ak->w[j].matkaisu:4 use:2 ak->w[j].useshell:3\n"
              "mat:8 12 4 12 ak->w[j].matkaisu:9 use:3 ak->w[j].useshell:3\n");
    EXPECT_EQ(run.report(), run.entry("AKDATA : 2)" + padded("ライフルＡ＋") + " : 攻撃回数 :   9 : 同時弾数 :   3\n"));
}

// Both weapons are wrong in both rounds; only the order of the records changes. With the rifle's
// record first, the sword in slot 3 is met last and reported, otherwise the rifle in slot 5. Slot
// order plays no part between different records.
TEST(CheckWepon, LastFindingInTheOrderOfTheFile) {
    // Weapon 3 has a wrong price, weapon 5 a wrong hit rate.
    const std::string price3 = "AKDATA : 3)" + padded("ソード") + " : 価格 : 99\n";
    const std::string hit5 = "AKDATA : 5)" + kRifle + " : 命中率 : 1 80 70 60 50 40 30  0  0 \n";
    for (bool rifleFirst : {false, true}) {
        WeaponRun run;
        if (rifleFirst) {
            run.data({rifle(), rifle("ソード")});
        } else {
            run.data({rifle("ソード"), rifle()});
        }
        AkWeapon three = akweapon(rifle("ソード"));
        three.price = 99;
        AkWeapon five = akweapon(rifle());
        five.hitrate[0] = 1;
        run.weapon(3, three);
        run.weapon(5, five);
        EXPECT_EQ(check_wepon(run.ctx, 0), rifleFirst ? 3 : 5);
        EXPECT_EQ(run.report(), run.entry(rifleFirst ? price3 : hit5));
    }
}

// The second record of the same name neither clears slot 5 nor adds its price. Slot 5 is measured
// against the first record, 50 against 25, so only slot 2's 25 reaches the total.
TEST(CheckWepon, SameNameInTwoSlotsMeetsTheFirstRecordOnly) {
    WeaponRun run;
    WeponRecord later = rifle();
    later.price = 50;
    run.data({rifle(), later});
    AkWeapon two = akweapon(rifle());
    AkWeapon five = akweapon(later);  // agrees with the second record only
    run.weapon(2, two);
    run.weapon(5, five);
    EXPECT_EQ(check_wepon(run.ctx, 0), 5);
    EXPECT_EQ(run.ctx.sumprice, 25);
    EXPECT_EQ(run.report(), run.entry("AKDATA : 5)" + kRifle + " : 価格 : 50\n"));
}

// Slots 1 and 4 have no record. The result is 1 although the report names the weapon of slot 4, so
// here it does not point to the weapon reported.
TEST(CheckWepon, MissingWeaponsOnlyWithoutOtherFindings) {
    WeaponRun run;
    run.data({rifle()});
    run.weapon(1, akweapon(rifle("ミサイル")));
    run.weapon(2, akweapon(rifle()));
    run.weapon(4, akweapon(rifle("ロケットＰ"), "Ａ"));
    EXPECT_EQ(check_wepon(run.ctx, 0), 1);
    // The last missing weapon, with its full name.
    EXPECT_EQ(run.report(), run.entry("武器データが存在しません。 ロケットＰＡ\n"));

    // A new run starts with fresh totals and no report. Here a wrong figure in slot 2 takes the
    // place of the missing weapon in slot 1, in both the result and the report.
    WeaponRun other;
    other.data({rifle()});
    other.weapon(1, akweapon(rifle("ミサイル")));
    AkWeapon wrong = akweapon(rifle());
    wrong.destroy = 0;
    other.weapon(2, wrong);
    EXPECT_EQ(check_wepon(other.ctx, 0), 2);
    EXPECT_EQ(other.report(), other.entry("AKDATA : 2)" + kRifle + " : 破壊力 :  0\n"));
}

// A leading full-width space is enough to have the slot passed over, even with a name behind it.
// Without that rule both slots would be reported as missing weapons.
TEST(CheckWepon, FullWidthSpaceSlotIsNotAWeapon) {
    WeaponRun run;
    run.data({rifle()});
    run.weapon(1, akweapon(rifle("　")));
    run.weapon(2, akweapon(rifle("　ミサイル")));
    EXPECT_EQ(check_wepon(run.ctx, 0), 0);
    EXPECT_FALSE(exists(run.dir.file("_TAVRO.ERR")));
}

// equipflag[5] belongs to the left shoulder. The mount check writes its own entry, and the weapon
// check then adds one with an empty detail, since it has no wrong figure to show. The weapon's
// price still counts.
TEST(CheckWepon, MountFindingAloneGivesAListLineEntry) {
    WeaponRun run;
    run.data({rifle()});
    run.weapon(2, akweapon(rifle(), "", "左肩"));
    run.ctx.ak.equipflag[5] = 0;
    EXPECT_EQ(check_wepon(run.ctx, 0), 2);
    EXPECT_EQ(run.report(), run.entry("AKDATA : 2)" + kRifle + " : 装備フラグ : 左肩 : 0\n") + run.entry(""));
    EXPECT_EQ(run.ctx.sumprice, 25);
}

// The mount finding in slot 1 already makes the result non-zero, so the missing weapon in slot 2
// is not mentioned; the second entry stays empty.
TEST(CheckWepon, MountFindingHidesMissingWeapons) {
    WeaponRun run;
    run.data({rifle()});
    run.weapon(1, akweapon(rifle(), "", "右手"));
    run.weapon(2, akweapon(rifle("ミサイル")));
    run.ctx.ak.equipflag[0] = 0;
    EXPECT_EQ(check_wepon(run.ctx, 0), 1);
    EXPECT_EQ(run.report(), run.entry("AKDATA : 1)" + kRifle + " : 装備フラグ : 右手 : 0\n") + run.entry(""));
}

// No data is written for this run, so the weapon file is not found. The program's end arrives as
// an exception, which lets the test look at the status and then at the message on the console.
TEST(CheckWepon, MissingWeaponDataEndsTheProgram) {
    WeaponRun run;
    run.weapon(1, akweapon(rifle()));
    try {
        check_wepon(run.ctx, 0);
        FAIL() << "the check went on without weapon data";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 256);
    }
    EXPECT_EQ(run.console(), "武器データが見つかりません。 :" + run.dir.path() + "\\WEPON.DAT \n");
}

TEST(CheckWepon, ReportThatCannotBeOpenedGivesMinusOne) {
    WeaponRun run;
    run.data({rifle()});
    AkWeapon w = akweapon(rifle());
    w.price = 1;
    run.weapon(1, w);
    // The folder nodir is not created here, so the report file cannot be opened. The wrong price
    // in slot 1 would otherwise give 1; the failure to write takes precedence.
    run.ctx.files.errfile = run.dir.file("nodir/_TAVRO.ERR");
    EXPECT_EQ(check_wepon(run.ctx, 0), -1);
}

}  // namespace
}  // namespace tavro::test
