// The weapon list of -CHK on the console, filtered by the type lines of the
// check definition file.
#include "cli/weapon_cli.h"

namespace tavro::test {
namespace {

class WeaponList : public WeaponCli {
protected:
    WeaponList() {
        WeponRecord shield = datarecord("シールド", "盾耐");
        shield.label = "SH";
        shield.armour = 45;
        shield.behit = 12;
        WeponRecord sword = datarecord("ソード", "剣");
        sword.matkaisu = 0;
        data({datarecord("ライフル", "射Ｐ"), shield, sword, datarecord("バズーカ", "射重")});
    }
    const std::string rifle = padded("ライフル") + "; LR 射Ｐ               : DST  7 : USE  6( 4)\n";
    const std::string shield = padded("シールド") + "; SH 盾耐               : AC  45 : GRD 12\n";
    const std::string sword = padded("ソード") + "; LR 剣                 : DST  7 : USE  0( 0)\n";
    const std::string bazooka = padded("バズーカ") + "; LR 射重               : DST  7 : USE  6( 4)\n";
    const std::string kNoData = "\n当該データがありません。\n";
};

TEST_F(WeaponList, WithoutTypeLinesEveryWeaponIsListed) {
    TavroRun r = run({"-CHK"});
    EXPECT_EQ(r.out, rifle + shield + sword + bazooka + kNoData);
    EXPECT_EQ(r.status, 0);
}

TEST_F(WeaponList, BannedShieldLine) {
    writebytes(dir.file("CUP.DEF"), "盾\r\n");
    EXPECT_EQ(run({"CUP.DEF", "-CHK"}).out, rifle + sword + bazooka + kNoData);
}

TEST_F(WeaponList, RequiredFirstWeaponLines) {
    // One line: any of its letters; a second line: all of its letters too.
    writebytes(dir.file("ONE.DEF"), "+射 剣\r\n");
    EXPECT_EQ(run({"ONE.DEF", "-CHK"}).out, rifle + sword + bazooka + kNoData);
    writebytes(dir.file("TWO.DEF"), "+射 剣\r\n+射 Ｐ\r\n");
    EXPECT_EQ(run({"TWO.DEF", "-CHK"}).out, rifle + kNoData);
    // A banned first-weapon line hides what has any of its letters.
    writebytes(dir.file("BAN.DEF"), "-重 剣\r\n");
    EXPECT_EQ(run({"BAN.DEF", "-CHK"}).out, rifle + shield + kNoData);
}

TEST_F(WeaponList, PrintedBeforeAnyAk) {
    ak("A.DAT", {{1, akweapon(datarecord("ライフル", "射Ｐ"))}}, 25, 30);
    TavroRun r = run({"-CHK"});
    EXPECT_EQ(r.out, rifle + shield + sword + bazooka + "." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n"));
}

TEST_F(WeaponList, MissingWeaponData) {
    ak("A.DAT", {}, 25, 30);
    ::remove(dir.file("DATA/WEPON.DAT").c_str());
    TavroRun r = run({"-CHK"});
    EXPECT_EQ(r.out, "武器データが見つかりません。:DATA\\WEPON.DAT \n");
    EXPECT_EQ(r.status, 1);  // a stopped run
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
}

TEST_F(WeaponList, WithoutWeaponDirectoryTheCurrentDirectoryIsRead) {
    TavroRun missing = runtavro(dir.path(), {"-CHK"});
    EXPECT_EQ(missing.out, "武器データが見つかりません。:WEPON.DAT \n");
    // The file also matches the AK pattern "*.dat", and holds no AK.
    writebytes(dir.file("wepon.dat"), weponfile({datarecord("ライフル", "射Ｐ")}));
    EXPECT_EQ(runtavro(dir.path(), {"-CHK"}).out, rifle + "." + kNoData);
}

}  // namespace
}  // namespace tavro::test
