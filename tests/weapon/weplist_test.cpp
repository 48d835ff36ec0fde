// The weapon list: which records the type rules let through, and their lines.
#include <gtest/gtest.h>

#include "platform/exit.h"
#include "rules/typecodes.h"
#include "weapon/weapons.h"
#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

// Builds a type set from a string of two-byte letters; a single byte left over at the end is
// ignored.
TypeSet types(const std::string& letters) {
    TypeSet set = kNoTypes;
    for (std::size_t k = 0; k + 1 < letters.size(); k += 2) {
        // The lead byte goes into the high half: Ｐ, bytes 82 6F, becomes 826F. Without the casts a
        // signed char would extend its sign and spoil the high byte.
        typebit(set, static_cast<uint16_t>((static_cast<unsigned char>(letters[k]) << 8) |
                                           static_cast<unsigned char>(letters[k + 1])));
    }
    return set;
}

WeponRecord typed(const std::string& name, const std::string& type) {
    WeponRecord r = rifle(name);
    r.type = type;
    return r;
}

// Records of the types 射, 射Ｐ, 盾, 剣Ｐ and 射Ｂ; the names tell them apart.
class WeaponList : public ::testing::Test {
protected:
    // The data file is in place before a test sets its rules, so the tests differ in the rules
    // alone.
    WeaponList() {
        run.data({typed("ＡＡ", "射"), typed("ＢＢ", "射Ｐ"), typed("ＣＣ", "盾"), typed("ＤＤ", "剣Ｐ"),
                  typed("ＥＥ", "射Ｂ")});
    }
    // The first bytes of each line printed: the record's name.
    std::string names() {
        int count = weplist(run.ctx);
        std::string out;
        const std::string& con = run.console();
        // Takes the 4 bytes of two full-width letters from each line. Every line must end in a
        // newline: after the last one the position equals the size and the loop stops, whereas a
        // missing newline would make npos + 1 wrap to 0 and start over.
        for (std::size_t at = 0; at < con.size(); at = con.find('\n', at) + 1) out += con.substr(at, 4);
        // The number returned must match the lines printed.
        EXPECT_EQ(static_cast<int>(out.size() / 4), count);
        return out;
    }
    WeaponRun run;
};

TEST_F(WeaponList, WithoutTypeRulesEveryRecordIsListed) { EXPECT_EQ(names(), "ＡＡＢＢＣＣＤＤＥＥ"); }

TEST_F(WeaponList, BannedTypes) {
    run.ctx.set.bantype1 = types("盾");
    EXPECT_EQ(names(), "ＡＡＢＢＤＤＥＥ");
}

// With both sets given, a record is dropped only if it has a letter from each. 射Ｐ goes; 射 and 射Ｂ
// lack Ｐ, and 剣Ｐ lacks 射.
TEST_F(WeaponList, SecondBannedSetNarrowsTheFirst) {
    run.ctx.set.bantype1 = types("射");
    run.ctx.set.bantype2 = types("Ｐ");
    EXPECT_EQ(names(), "ＡＡＣＣＤＤＥＥ");
}

TEST_F(WeaponList, BannedForTheFirstWeapon) {
    run.ctx.set.firstban1 = types("Ｐ");
    EXPECT_EQ(names(), "ＡＡＣＣＥＥ");
}

// One letter of the set is enough, so only 盾 is left out.
TEST_F(WeaponList, RequiredOfTheFirstWeapon) {
    run.ctx.set.firstneed1 = types("射剣");
    EXPECT_EQ(names(), "ＡＡＢＢＤＤＥＥ");
}

// 剣Ｐ meets the first set but has no 射, so only 射Ｐ has both letters of the second.
TEST_F(WeaponList, SecondRequiredSetDemandsAllItsLetters) {
    run.ctx.set.firstneed1 = types("射剣");
    run.ctx.set.firstneed2 = types("射Ｐ");
    EXPECT_EQ(names(), "ＢＢ");
}

TEST(WeaponListLine, ShieldAndWeaponLines) {
    WeaponRun run;
    WeponRecord shield = rifle("シールド");
    shield.label = "SH";
    shield.type = "盾耐";
    shield.armour = 45;
    shield.behit = 5;
    WeponRecord none = rifle("ナイフ");
    none.matkaisu = 0;
    WeponRecord noshells = rifle("ビーム");
    noshells.useshell = 0;
    noshells.useshella = 5;
    run.data({rifle(), shield, none, noshells});
    EXPECT_EQ(weplist(run.ctx), 4);
    // USE shows the attack count over the shells and, in brackets, over the alternative shells: 12
    // / 2 = 6 and 12 / 3 = 4. Zero shells print 0 instead of dividing, and 12 / 5 is cut to 2. A
    // shield line shows armour and behit in place of these figures.
    EXPECT_EQ(run.console(),
              "ライフル                      ; LR 射Ｘ               : DST  7 : USE  6( 4)\n"
              "シールド                      ; SH 盾耐               : AC  45 : GRD  5\n"
              "ナイフ                        ; LR 射Ｘ               : DST  7 : USE  0( 0)\n"
              "ビーム                        ; LR 射Ｘ               : DST  7 : USE  0( 2)\n");
}

TEST(WeaponListLine, MissingWeaponDataEndsTheProgram) {
    WeaponRun run;
    try {
        weplist(run.ctx);
        FAIL() << "the list went on without weapon data";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 256);
    }
    // The wording matches the weapon check's message except that no blank stands before the colon.
    EXPECT_EQ(run.console(), "武器データが見つかりません。:" + run.dir.path() + "\\WEPON.DAT \n");
}

}  // namespace
}  // namespace tavro::test
