// The figures a weapon must state, by the suffix units of its name.
#include "weapon/figures.h"

#include <gtest/gtest.h>

#include "support/paramname.h"
#include "weapon/weapondata.h"
#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

// Sends the record through its file form and the real parser, so the figures are worked out from
// what a data file would give. at(0) throws if the parser returns no record.
WeaponRecord parsed(const WeponRecord& r) { return parseweapons(r.bytes()).at(0); }

// Sets only the name and the type and leaves the slot's other fields at their defaults; the stated
// figures are not needed to work out the expected ones.
WeaponSlot named(const std::string& name, const std::string& type) {
    WeaponSlot s;
    s.name = name;
    s.type = type;
    return s;
}

// beforep, beforediv and beforeplus are the attack count just before the last Ｐ step, the division
// by the shells and the last ＋ step. Without such a step the first two stay 12 and beforeplus
// holds the divided count.
struct SuffixCase {
    const char* what;
    std::string name;
    std::string type;
    int mat, use, weight, price;
    int beforep, beforediv, beforeplus;
    int power0, power4;  // a non-zero and a zero power value
};

class SuffixRules : public testing::TestWithParam<SuffixCase> {};

// Record: attack count 12, shells 2, alternative shells 3, weight 30,
// price 25, power 20 ... 0.
TEST_P(SuffixRules, ExpectedFigures) {
    const SuffixCase& c = GetParam();
    ExpectedFigures e = expectedfigures(parsed(rifle()), named(c.name, c.type));
    EXPECT_EQ(e.mat, c.mat) << c.what;
    EXPECT_EQ(e.use, c.use) << c.what;
    EXPECT_EQ(e.weight, c.weight) << c.what;
    EXPECT_EQ(e.price, c.price) << c.what;
    EXPECT_EQ(e.beforep, c.beforep) << c.what;
    EXPECT_EQ(e.beforediv, c.beforediv) << c.what;
    EXPECT_EQ(e.beforeplus, c.beforeplus) << c.what;
    EXPECT_EQ(e.power[0], c.power0) << c.what;
    EXPECT_EQ(e.power[4], c.power4) << c.what;
}

// The count runs through Ｐ, then the division, then ＋, each step cutting fractions. Ｐ takes two
// thirds, so ＰＰ gives 12, 8, 5, and 5 / 2 = 2. ＋ doubles count and weight and raises the price by
// half: 25, 37, 55. Each Ｐ adds 2 to a power value, but a zero stays zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuffixRules,
    testing::Values(
        SuffixCase{"plain", "ライフル", "射Ｘ", 6, 2, 30, 25, 12, 12, 6, 20, 0},
        SuffixCase{"two blanks change nothing", "ライフル  ", "射Ｘ", 6, 2, 30, 25, 12, 12, 6, 20, 0},
        SuffixCase{"A takes the alternative shells", "ライフルＡ", "射Ｘ", 4, 3, 30, 25, 12, 12, 4, 20, 0},
        SuffixCase{"plus doubles after the division", "ライフル＋", "射Ｘ", 12, 2, 60, 37, 12, 12, 6, 20, 0},
        SuffixCase{"A and plus", "ライフルＡ＋", "射Ｘ", 8, 3, 60, 37, 12, 12, 4, 20, 0},
        SuffixCase{"P with a P type", "ライフルＰ", "射Ｐ", 4, 2, 30, 25, 12, 8, 4, 22, 0},
        SuffixCase{"P without a P type is no suffix", "ライフルＰ", "射", 6, 2, 30, 25, 12, 12, 6, 20, 0},
        SuffixCase{"two P: 12 -> 8 -> 5", "ライフルＰＰ", "射Ｐ", 2, 2, 30, 25, 8, 5, 2, 24, 0},
        SuffixCase{"two plus: the last step starts from 12", "ライフル＋＋", "射", 24, 2, 120, 55, 12, 12, 12, 20, 0},
        // Ａ and ＋ count anywhere in the name, Ｐ only among the suffix units.
        SuffixCase{"A and plus inside the name", "Ａ＋ライフル", "射Ｐ", 8, 3, 60, 37, 12, 12, 4, 20, 0},
        SuffixCase{"P inside the name", "ＰライフルＡ", "射Ｐ", 4, 3, 30, 25, 12, 12, 4, 20, 0}),
    tavro::test::bylabel(&SuffixCase::what));

// Shells of 0 leave the count undivided instead of dividing by zero. Ａ picks the alternative
// shells, also 0 here, so only ＋ acts: 12 * 2 = 24.
TEST(Figures, NoShellsMeansNoDivision) {
    WeponRecord r = rifle();
    r.useshell = 0;
    r.useshella = 0;
    EXPECT_EQ(expectedfigures(parsed(r), named("ライフル", "射")).mat, 12);
    EXPECT_EQ(expectedfigures(parsed(r), named("ライフルＡ＋", "射")).mat, 24);
}

// Products are cut to sixteen bits before any division that follows. Doubling 20000 gives 40000,
// which becomes -25536; power 32767 + 2 becomes -32767.
TEST(Figures, SixteenBitArithmeticWraps) {
    WeponRecord r = rifle();
    r.matkaisu = 20000;
    r.useshell = 1;
    r.weight = 20000;
    r.price = 30000;  // 90000 keeps its low 16 bits, 24464, then / 2
    r.power = {32767, 0, 0, 0, 0, 0, 0, 0, 0};
    ExpectedFigures plus = expectedfigures(parsed(r), named("ライフル＋", "射Ｐ"));
    EXPECT_EQ(plus.mat, -25536);
    EXPECT_EQ(plus.weight, -25536);
    EXPECT_EQ(plus.price, 12232);
    ExpectedFigures p = expectedfigures(parsed(r), named("ライフルＰ", "射Ｐ"));
    EXPECT_EQ(p.mat, -8512);  // 40000 wraps to -25536, / 3 truncates towards zero
    EXPECT_EQ(p.power[0], -32767);
}

// 受 and what follows it are dropped, Ａ, Ｃ and Ｈ become Ｘ, and 射 and Ｐ stay. Blanks fill the rest
// of the 18 bytes, two to a letter.
TEST(Figures, TypeLettersInTheWeaponDataForm) {
    auto datatype = [](std::string_view type) {
        const std::array<char, kWeaponTypeBytes> bytes = datatypebytes(type);
        return std::string(bytes.data(), bytes.size());
    };
    const std::string blanks14(14, ' ');
    EXPECT_EQ(datatype("ＡＰ受ＢＣ"), "ＸＰ" + blanks14);
    EXPECT_EQ(datatype("射ＣＨ"), "射ＸＸ" + std::string(12, ' '));
    EXPECT_EQ(datatype("受Ｐ"), std::string(18, ' '));
    EXPECT_EQ(datatype(""), std::string(18, ' '));
    // Ten letters are cut to the data's nine.
    EXPECT_EQ(datatype("射射射射射射射射射Ｐ"), "射射射射射射射射射");
}

}  // namespace
}  // namespace tavro::test
