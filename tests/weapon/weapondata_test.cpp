// Reading the weapon data file: the record layout, the short last record and
// the one read per run.
#include "weapon/weapondata.h"

#include <gtest/gtest.h>

#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

TEST(WeaponData, EveryFieldIsReadFromItsOffset) {
    WeponRecord r = rifle("ビームライフル");
    r.price = -2;       // a negative number, low byte first: FE FF
    r.weight = 0x1234;  // 34 12
    r.unread = '\x7F';  // bytes that no field may pick up
    const std::string bytes = r.bytes();
    ASSERT_EQ(bytes.size(), kWeaponRecordBytes);
    EXPECT_EQ(bytes.substr(52, 4), std::string("\xFE\xFF\x34\x12", 4));

    std::vector<WeaponRecord> records = parseweapons(bytes);
    ASSERT_EQ(records.size(), 1u);
    const WeaponRecord& w = records[0];
    EXPECT_EQ(w.name, "ビームライフル" + std::string(16, ' '));
    EXPECT_EQ(w.label, "LR");
    EXPECT_EQ(w.type, "射Ｘ" + std::string(14, ' '));
    EXPECT_EQ(w.price, -2);
    EXPECT_EQ(w.weight, 0x1234);
    EXPECT_EQ(w.matkaisu, 12);
    EXPECT_EQ(w.useshell, 2);
    EXPECT_EQ(w.useshella, 3);
    EXPECT_EQ(w.hitrate, r.hitrate);
    EXPECT_EQ(w.power, r.power);
    const std::array<int16_t, 10> singles{w.destroy, w.hitdown,  w.evadedown, w.movedown, w.comdown,
                                          w.sensordown, w.antibeam, w.behit, w.armour, w.explode};
    EXPECT_EQ(singles, (std::array<int16_t, 10>{7, 1, 2, 3, 4, 5, 6, 8, 9, 10}));
}

TEST(WeaponData, ShortLastRecordIsNotRead) {
    std::string bytes = weponfile({rifle("ＡＡ"), rifle("ＢＢ")});
    EXPECT_EQ(parseweapons(bytes).size(), 2u);
    EXPECT_EQ(parseweapons(bytes + std::string(179, ' ')).size(), 2u);
    EXPECT_EQ(parseweapons(bytes.substr(0, 359)).size(), 1u);
    EXPECT_TRUE(parseweapons("").empty());
}

TEST(WeaponData, PathTakesOneBackslash) {
    EXPECT_EQ(weaponpath("C:\\DATA", "WEPON.DAT"), "C:\\DATA\\WEPON.DAT");
    EXPECT_EQ(weaponpath("C:\\DATA\\", "WEPON.DAT"), "C:\\DATA\\WEPON.DAT");
    EXPECT_EQ(weaponpath("/tmp/x", "WVER.$$$"), "/tmp/x\\WVER.$$$");
    EXPECT_EQ(weaponpath("", "WEPON.DAT"), "WEPON.DAT");
    // "ソ" is 83 5C: its trail byte is no separator.
    EXPECT_EQ(weaponpath("ソ", "WEPON.DAT"), "ソ\\WEPON.DAT");
}

TEST(WeaponStore, FileIsReadOnceAndFirstRecordOfANameIsFound) {
    WeaponRun run;
    WeponRecord second = rifle();
    second.price = 99;
    run.data({rifle("ＡＡ"), rifle(), second});
    const std::string path = weaponpath(run.ctx.set.wepdir, "WEPON.DAT");
    const platform::Expected<const WeaponStore*> read = weaponstore(run.ctx, path);
    ASSERT_TRUE(read);
    const WeaponStore* store = *read;
    EXPECT_EQ(store->find("ライフル" + std::string(22, ' ')), 1u);
    EXPECT_EQ(store->find("ライフル"), std::string::npos);  // names are compared in 30 bytes

    // Once read, the file is not read again in the run.
    writebytes(run.dir.file("WEPON.DAT"), "");
    EXPECT_EQ(*weaponstore(run.ctx, path), store);
    EXPECT_EQ(store->records.size(), 3u);

    const std::string nowhere = run.dir.file("NOWHERE") + "\\WEPON.DAT";
    const platform::Expected<const WeaponStore*> missing = weaponstore(run.ctx, nowhere);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().text(), nowhere + ": No such file or directory");
}

}  // namespace
}  // namespace tavro::test
