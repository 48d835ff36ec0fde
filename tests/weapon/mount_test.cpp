// The equipment slot check: the mount text's first two characters and the
// flags of the places they name.
#include "weapon/mount.h"

#include <gtest/gtest.h>

#include "support/paramname.h"
#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

// Handed to check_mount as the weapon's name and expected in the report with its blanks unchanged.
const std::string kBase = "ライフル                      ";

// The flags stand in the order right hand, left hand, right arm, left arm, right shoulder, left
// shoulder; 0 refuses the place.
struct MountCase {
    std::string mount;
    std::array<int16_t, 6> flags;
    std::string detail;  // empty: allowed
};

class Mounting : public testing::TestWithParam<MountCase> {};

TEST_P(Mounting, RefusedOnlyWhereTheFlagIsZero) {
    const MountCase& c = GetParam();
    WeaponRun run;
    // Slots count from 1 in the call and the report but from 0 in the array, so w[1] is slot 2.
    run.ctx.ak.w[1].mount = c.mount;
    std::copy(c.flags.begin(), c.flags.end(), run.ctx.ak.equipflag.begin());
    int result = check_mount(run.ctx, 0, 2, kBase);
    if (c.detail.empty()) {
        EXPECT_EQ(result, 0) << c.mount;
        EXPECT_FALSE(exists(run.dir.file("_TAVRO.ERR"))) << c.mount;
    } else {
        // Only a non-zero result is asked for here; the report carries the detail.
        EXPECT_NE(result, 0) << c.mount;
        EXPECT_EQ(run.report(), run.entry("AKDATA : 2)" + kBase + " : 装備フラグ : " + c.detail)) << c.mount;
    }
}

// Each refused single place has every other flag set, so reading a wrong flag would let it pass. A
// text that names no known place is allowed even with all flags 0, and so is the lone 右, which is
// one character short.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mounting,
    testing::Values(MountCase{"右手", {0, 1, 1, 1, 1, 1}, "右手 : 0\n"},
                    MountCase{"右手", {1, 0, 0, 0, 0, 0}, ""},
                    MountCase{"左手", {1, 0, 1, 1, 1, 1}, "左手 : 0\n"},
                    MountCase{"右腕", {1, 1, 0, 1, 1, 1}, "右腕 : 0\n"},
                    MountCase{"左腕", {1, 1, 1, 0, 1, 1}, "左腕 : 0\n"},
                    MountCase{"右肩", {1, 1, 1, 1, 0, 1}, "右肩 : 0\n"},
                    MountCase{"左肩", {1, 1, 1, 1, 1, 0}, "左肩 : 0\n"},
                    MountCase{"左肩", {0, 0, 0, 0, 0, 1}, ""},
                    // Both hands: refused only when neither hand can carry.
                    MountCase{"両手", {0, 1, 0, 0, 0, 0}, ""},
                    MountCase{"両手", {1, 0, 0, 0, 0, 0}, ""},
                    MountCase{"両手", {0, 0, 1, 1, 1, 1}, "両手 : 0 0\n"},
                    // Two characters decide; the line shows the whole text.
                    MountCase{"右手甲", {0, 1, 1, 1, 1, 1}, "右手甲 : 0\n"},
                    MountCase{"", {0, 0, 0, 0, 0, 0}, ""},
                    MountCase{"背中", {0, 0, 0, 0, 0, 0}, ""},
                    MountCase{"右", {0, 0, 0, 0, 0, 0}, ""}),
    tavro::test::numbered(&MountCase::mount));

// The mount is refused, but nodir does not exist, so the entry cannot be written and the result is
// -1.
TEST(Mounting, ReportThatCannotBeOpenedGivesMinusOne) {
    WeaponRun run;
    run.ctx.ak.w[0].mount = "右手";
    run.ctx.ak.equipflag[0] = 0;
    run.ctx.files.errfile = run.dir.file("nodir/_TAVRO.ERR");
    EXPECT_EQ(check_mount(run.ctx, 0, 1, kBase), -1);
}

}  // namespace
}  // namespace tavro::test
