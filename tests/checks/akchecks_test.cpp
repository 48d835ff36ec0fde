// The checks a tournament's AKs go through, one AK after the other, as the
// check run and the mail extraction take them: each AK agrees with its
// catalogues and weapon data only when its totals start from 0 and the rule
// check reads them after every part and weapon has been added.
#include "checks/akchecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "akdata/akfile.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "support/tempdir.h"
#include "support/tournamentfixture.h"

namespace tavro {
namespace {

class AkChecks : public testing::Test {
protected:
    test::TempDir dir{true};
    platform::BufferConsole con;
    RunContext ctx{con};
    test::Tournament t;

    void SetUp() override {
        ctx.set.wepdir = "DATA";
        ctx.set.wepmode = WepMode::inuse;
        ctx.files.errfile = "_TAVRO.ERR";
    }

    // The AK with these weapons read as the run reads it, then begun and
    // checked as AK `number`: whether anything was found.
    bool check(const std::vector<test::AkWeapon>& weapons, int number) {
        const std::string file = "AK" + std::to_string(number) + ".DAT";
        test::writebytes(file, t.ak(t.partsets[0], weapons).bytes());
        EXPECT_EQ(readak(ctx.ak, file, con), 0);
        beginak(ctx);
        return checkak(ctx, number);
    }
};

// The second AK carries more weapons than the first: totals carried over
// from the first, or read before the weapon check added them, disagree
// with its stated value and weight.
TEST_F(AkChecks, AksInARowEachAgreeWithTheirOwnTotals) {
    t.writedata("DATA");
    const std::vector<std::vector<test::AkWeapon>> aks{
        {t.weapon(0)},
        {t.weapon(0), t.weapon(2)},
        {t.weapon(2)},
    };
    for (std::size_t i = 0; i < aks.size(); ++i) {
        EXPECT_FALSE(check(aks[i], static_cast<int>(i))) << "AK " << i;
    }
    EXPECT_FALSE(test::exists("_TAVRO.ERR")) << test::readbytes("_TAVRO.ERR");
    EXPECT_EQ(con.output(), "");
}

// A stated value that the parts do not add up to is found, by the rule
// check, after the others have added theirs.
TEST_F(AkChecks, AValueThePartsDoNotAddUpToIsFound) {
    t.writedata("DATA");
    test::writebytes("AK.DAT", t.ak(t.partsets[0], {t.weapon(0)}).bytes());
    ASSERT_EQ(readak(ctx.ak, "AK.DAT", con), 0);
    ctx.ak.value += 10;
    beginak(ctx);
    EXPECT_TRUE(checkak(ctx, 0));
    EXPECT_NE(test::readbytes("_TAVRO.ERR").find("AKDATA : "), std::string::npos);
}

// Without weapon data in use only the rule check runs: nothing reads the
// catalogues (there are none here, which would end the run) and the totals
// are not compared.
TEST_F(AkChecks, WithoutWeaponDataOnlyTheRulesAreChecked) {
    test::writebytes("AK.DAT", t.ak(t.partsets[0], {t.weapon(0)}).bytes());
    ASSERT_EQ(readak(ctx.ak, "AK.DAT", con), 0);
    for (WepMode mode : {WepMode::unsettled, WepMode::local, WepMode::off}) {
        ctx.set.wepmode = mode;
        beginak(ctx);
        EXPECT_NO_THROW(EXPECT_FALSE(checkak(ctx, 0))) << int(mode);
    }
    EXPECT_FALSE(test::exists("_TAVRO.ERR"));
}

}  // namespace
}  // namespace tavro
