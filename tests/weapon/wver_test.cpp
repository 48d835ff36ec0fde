// The weapon version file beside the weapon data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/exit.h"
#include "weapon/weapons.h"
#include "weapon/weapontest.h"

namespace tavro::test {
namespace {

// A longer file is cut after 16 bytes. An empty file is accepted too: the version is then empty
// but still counts as set.
TEST(WeaponVersion, FirstSixteenBytesBecomeTheVersion) {
    struct Case {
        std::string file, version;
    };
    const Case cases[] = {
        {wverfile("V1.0"), "V1.0"},
        {wverfile("0123456789ABCDEF", "GHIJ\r\n"), "0123456789ABCDEF"},
        {wverfile("V2", std::string("\0junk", 5)), "V2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own run, so verset can't be left over from the case before.
        WeaponRun run;
        writebytes(run.dir.file("wver.$$$"), c.file);  // found whatever its case
        readwepver(run.ctx);
        EXPECT_EQ(run.ctx.set.wepver, c.version);
        EXPECT_TRUE(run.ctx.set.verset);
        EXPECT_EQ(run.console(), "");
    }
}

TEST(WeaponVersion, MissingFileEndsTheProgram) {
    WeaponRun run;
    // A directory of that name is no version file.
    ASSERT_TRUE(test::makedir(run.dir.file("WVER.$$$")));
    // The exit must come although the name exists as a directory.
    try {
        readwepver(run.ctx);
        FAIL() << "the run went on without a version file";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 256);
    }
    EXPECT_EQ(run.console(), "武器バージョンファイルが見つかりません。 \n");
    // The exit comes before the version is marked as set.
    EXPECT_FALSE(run.ctx.set.verset);
}

}  // namespace
}  // namespace tavro::test
