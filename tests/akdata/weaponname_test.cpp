#include "akdata/weaponname.h"

#include <gtest/gtest.h>

#include <string>

#include "support/padded.h"
#include "support/paramname.h"

namespace tavro {
namespace {

std::string padded(std::string s) { return test::padded(std::move(s), kWeaponNameBytes); }

struct BaseCase {
    const char* what;
    std::string name;
    std::string type;
    std::string base;
};

class BaseNameTable : public testing::TestWithParam<BaseCase> {};

TEST_P(BaseNameTable, DropsTrailingSuffixUnits) {
    const BaseCase& c = GetParam();
    WeaponSlot slot;
    slot.name = c.name;
    slot.type = c.type;
    const WeaponBase base = weaponbase(slot);
    EXPECT_EQ(std::string(base.data(), base.size()), padded(c.base)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseNameTable,
    testing::Values(
        BaseCase{"plain name", "ライフル", "射", "ライフル"},
        BaseCase{"A", "ライフルＡ", "射", "ライフル"},
        BaseCase{"plus", "ライフル＋", "射", "ライフル"},
        BaseCase{"A then plus", "ライフルＡ＋", "射", "ライフル"},
        BaseCase{"two blanks", "ライフル  ", "射", "ライフル"},
        BaseCase{"P with a P type", "ライフルＰ", "射Ｐ", "ライフル"},
        BaseCase{"P without a P type belongs to the name", "ライフルＰ", "射", "ライフルＰ"},
        BaseCase{"a suffix inside the name stays", "ＡライフルＡ", "射", "Ａライフル"},
        BaseCase{"the first unit is never dropped", "Ａ＋", "射", "Ａ"},
        BaseCase{"a name of one suffix unit stays whole", "＋", "射", "＋"},
        BaseCase{"odd length: only the single first byte stays", "AＡ＋", "射", "A"},
        BaseCase{"empty slot gives blanks", "", "", ""}),
    tavro::test::bylabel(&BaseCase::what));

TEST(WeaponName, HoldsUnitStepsByTwoBytes) {
    // "ＡＢ" is 82 60 82 61: the bytes 60 82 at offset 1 are no unit.
    EXPECT_TRUE(holdsunit("ＡＢ", "Ｂ"));
    EXPECT_FALSE(holdsunit("ＡＢ", "\x60\x82"));
    EXPECT_FALSE(holdsunit("射", "Ｐ"));
}

}  // namespace
}  // namespace tavro
