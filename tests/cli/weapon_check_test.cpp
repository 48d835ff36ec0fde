// The weapon check as a user sees it: the AKs listed, the console trace and
// the error report, on weapon data made here.
#include "cli/weapon_cli.h"

namespace tavro::test {
namespace {

class WeaponCheck : public WeaponCli {};

TEST_F(WeaponCheck, SuffixRules) {
    // Attack count 12, shells 2, alternative shells 3, weight 30, price 25.
    const WeponRecord rifle = datarecord("ライフル");
    WeponRecord rocket = datarecord("ロケットＰ", "射");
    WeponRecord beam = datarecord("ビーム", "射Ｘ");
    data({rifle, rocket, beam});

    ak("A.DAT", {{1, stated(rifle, "", 6, 2, 30, 25)}}, 25, 30);
    ak("B.DAT", {{1, stated(rifle, "Ａ", 4, 3, 30, 25)}}, 25, 30);
    ak("C.DAT", {{1, stated(rifle, "＋", 12, 2, 60, 37)}}, 37, 60);
    ak("D.DAT", {{1, stated(rifle, "Ｐ", 4, 2, 30, 25, 2)}}, 25, 30);
    ak("E.DAT", {{1, stated(rifle, "  ", 6, 2, 30, 25)}}, 25, 30);
    // A Ｐ without a Ｐ type is part of the name; Ｃ is compared as Ｘ and
    // the letters from 受 on not at all.
    AkWeapon typed = stated(beam, "", 6, 2, 30, 25);
    typed.type = "射Ｃ受ＢＥ";
    ak("F.DAT", {{1, stated(rocket, "", 6, 2, 30, 25)}, {4, typed}}, 50, 60);

    // Figures that ignore the suffix.
    ak("G.DAT", {{1, stated(rifle, "Ａ", 6, 2, 30, 25)}}, 25, 30);
    ak("H.DAT", {{1, stated(rifle, "Ｐ", 8, 2, 30, 25)}}, 25, 30);
    ak("I.DAT", {{1, stated(rifle, "＋", 12, 2, 30, 25)}}, 0, 0);

    TavroRun r = run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "......"
                     "mat:4 12 4 12 ak->w[j].matkaisu:6 use:3 ak->w[j].useshell:2\n."
                     "mat:4 12 4 8 ak->w[j].matkaisu:8 use:2 ak->w[j].useshell:2\n."
                     "." + kFindings);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n" + listline(2, "B") + "\n" + listline(3, "C") + "\n" +
                               listline(4, "D") + "\n" + listline(5, "E") + "\n" + listline(6, "F") + "\n"));
    EXPECT_EQ(report(), entry(7, "G", "AKDATA : 1)" + padded("ライフルＡ") + " : 攻撃回数 :   6 : 同時弾数 :   2\n") +
                            entry(8, "H", "AKDATA : 1)" + padded("ライフルＰ") + " : 威力   :20 18 16  0  0  0  0  0  0 \n") +
                            entry(9, "I", "AKDATA : 1)" + padded("ライフル＋") + " : 価格 : 25\n"));
}

TEST_F(WeaponCheck, NoShellsMeansNoDivision) {
    WeponRecord knife = datarecord("ナイフ", "剣");
    knife.useshell = 0;
    knife.useshella = 0;
    data({knife});
    ak("A.DAT", {{1, stated(knife, "", 12, 0, 30, 25)}, {2, stated(knife, "Ａ＋", 24, 0, 60, 37)}}, 62, 90);
    ak("B.DAT", {{1, stated(knife, "", 6, 0, 30, 25)}}, 25, 30);
    TavroRun r = run();
    EXPECT_EQ(r.out, ".mat:12 12 12 12 ak->w[j].matkaisu:6 use:0 ak->w[j].useshell:0\n." + kFindings);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n"));
    EXPECT_EQ(report(), entry(2, "B", "AKDATA : 1)" + padded("ナイフ") + " : 攻撃回数 :   6 : 同時弾数 :   0\n"));
}

TEST_F(WeaponCheck, LastFindingInTheOrderOfTheRecords) {
    // Weapon 3 has a wrong price, weapon 5 a wrong hit rate.
    const WeponRecord sword = datarecord("ソード", "剣");
    const WeponRecord rifle = datarecord("ライフル");
    AkWeapon three = akweapon(sword);
    three.price = 99;
    AkWeapon five = akweapon(rifle);
    five.hitrate[2] = 1;
    const std::string price3 = "AKDATA : 3)" + padded("ソード") + " : 価格 : 99\n";
    const std::string hit5 = "AKDATA : 5)" + padded("ライフル") + " : 命中率 :90 80  1 60  0  0  0  0  0 \n";
    for (bool swordFirst : {true, false}) {
        if (swordFirst) {
            data({sword, rifle});
        } else {
            data({rifle, sword});
        }
        ak("A.DAT", {{3, three}, {5, five}}, 25, 60);
        TavroRun r = run();
        EXPECT_EQ(r.out, "." + kFindings);
        EXPECT_EQ(report(), entry(1, "A", swordFirst ? hit5 : price3)) << swordFirst;
    }
}

TEST_F(WeaponCheck, MissingWeaponsOnlyWithoutOtherFindings) {
    const WeponRecord rifle = datarecord("ライフル");
    data({rifle});
    AkWeapon missile = akweapon(datarecord("ミサイル"));
    AkWeapon mine = akweapon(datarecord("マイン"), "＋");
    AkWeapon wrong = akweapon(rifle);
    wrong.explode = 5;
    ak("A.DAT", {{2, missile}, {3, akweapon(rifle)}, {6, mine}}, 25, 30);
    ak("B.DAT", {{1, missile}, {2, wrong}}, 25, 30);
    TavroRun r = run();
    EXPECT_EQ(r.out, ".." + kFindings);
    EXPECT_EQ(report(), entry(1, "A", "武器データが存在しません。 マイン＋\n") +
                            entry(2, "B", "AKDATA : 2)" + padded("ライフル") + " : 誘爆率 :  5\n"));
}

TEST_F(WeaponCheck, FullWidthSpaceSlotIsNoWeapon) {
    const WeponRecord rifle = datarecord("ライフル");
    data({rifle});
    AkWeapon blank = akweapon(datarecord("　"));
    blank.price = 1234;
    ak("A.DAT", {{1, blank}, {2, akweapon(rifle)}}, 25, 30);
    TavroRun r = run();
    EXPECT_EQ(r.out, "." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n"));
}

TEST_F(WeaponCheck, EquipmentEntries) {
    const WeponRecord rifle = datarecord("ライフル");
    data({rifle});
    // A: the mounting alone, so the weapon check's entry is the list line.
    ak("A.DAT", {{2, akweapon(rifle, "Ａ", "右肩")}}, 25, 30, {1, 1, 1, 1, 0, 1});
    // B: both hands refused, and a wrong figure on another weapon.
    AkWeapon wrong = akweapon(rifle, "", "左腕");
    wrong.destroy = 1;
    ak("B.DAT", {{1, akweapon(rifle, "＋", "両手")}, {3, wrong}}, 62, 90, {0, 0, 1, 1, 1, 1});
    // C: one hand is enough for both-hands weapons.
    ak("C.DAT", {{1, akweapon(rifle, "", "両手")}}, 25, 30, {0, 1, 0, 0, 0, 0});
    TavroRun r = run();
    EXPECT_EQ(r.out, "..." + kFindings);
    EXPECT_EQ(listfile(), crlf(listline(3, "C") + "\n"));
    EXPECT_EQ(report(), entry(1, "A", "AKDATA : 2)" + padded("ライフル") + " : 装備フラグ : 右肩 : 0\n") +
                            entry(1, "A", "") +
                            entry(2, "B", "AKDATA : 1)" + padded("ライフル") + " : 装備フラグ : 両手 : 0 0\n") +
                            entry(2, "B", "AKDATA : 3)" + padded("ライフル") + " : 破壊力 :  1\n"));
}

TEST_F(WeaponCheck, MissingWeaponDataEndsTheRunAtTheFirstAk) {
    writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    ak("A.DAT", {{1, akweapon(datarecord("ライフル"))}}, 25, 30);
    ak("B.DAT", {}, 0, 0);
    TavroRun r = run();
    EXPECT_EQ(r.out, "武器データが見つかりません。 :DATA\\WEPON.DAT \n");
    EXPECT_EQ(r.status, 1);  // a stopped run
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.ERR")));
}

TEST_F(WeaponCheck, EveryAkMeetsTheSameWeaponData) {
    // The same AK twice, weapon data of a few hundred records with the
    // weapon's record last: every AK gets the same answer.
    std::vector<WeponRecord> records;
    for (int i = 0; i < 300; ++i) records.push_back(datarecord("ダミー" + std::to_string(i)));
    WeponRecord rifle = datarecord("ライフル");
    records.push_back(rifle);
    data(records);
    AkWeapon wrong = akweapon(rifle);
    wrong.weight = 31;
    ak("A.DAT", {{1, akweapon(rifle)}}, 25, 30);
    ak("B.DAT", {{1, wrong}}, 25, 0);
    ak("C.DAT", {{1, akweapon(rifle)}}, 25, 30);
    ak("D.DAT", {{1, wrong}}, 25, 0);
    TavroRun r = run();
    EXPECT_EQ(r.out, "...." + kFindings);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n" + listline(3, "C") + "\n"));
    const std::string detail = "AKDATA : 1)" + padded("ライフル") + " : 重量 : 31\n";
    EXPECT_EQ(report(), entry(2, "B", detail) + entry(4, "D", detail));
}

}  // namespace
}  // namespace tavro::test
