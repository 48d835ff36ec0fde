// The weapon version file: needed only when weapon data is in use and no
// version was given, and missing it ends the run before any AK.
#include "cli/weapon_cli.h"

namespace tavro::test {
namespace {

class WeaponVersion : public WeaponCli {
protected:
    WeaponVersion() {
        writebytes(dir.file("DATA/WEPON.DAT"), weponfile({datarecord("ライフル")}));
        ak("A.DAT", {{1, akweapon(datarecord("ライフル"))}}, 25, 30);
    }
    const std::string kMissing = "武器バージョンファイルが見つかりません。 \n";
};

TEST_F(WeaponVersion, MissingFileEndsTheRunBeforeAnyAk) {
    writebytes(dir.file("_TAVRO.ERR"), "old report\r\n");
    TavroRun r = run();
    EXPECT_EQ(r.out, kMissing);
    EXPECT_EQ(r.status, 1);  // a stopped run
    // The old report was deleted at the start; no AK was looked at.
    EXPECT_FALSE(exists(dir.file("_TAVRO.ERR")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
}

TEST_F(WeaponVersion, WeaponDataFromTheEnvironmentNeedsItToo) {
    TavroRun r = runtavro(dir.path(), {"-S0"}, {{"JVF", "DATA"}});
    EXPECT_EQ(r.out, kMissing);
    EXPECT_EQ(r.status, 1);
}

TEST_F(WeaponVersion, PresentFileLetsTheRunGoOn) {
    writebytes(dir.file("DATA/wver.$$$"), wverfile("V1.0", "trailing bytes"));
    TavroRun r = run();
    EXPECT_EQ(r.out, "." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n"));
}

TEST_F(WeaponVersion, NotLookedForWithAVersionLineOrWithoutWeaponData) {
    writebytes(dir.file("CUP.DEF"), "VER V1.0\r\n");
    TavroRun withver = run({"CUP.DEF"});
    EXPECT_EQ(withver.out, "." + kNoAbnormality);

    // -W alone switches the weapon data off; without -W no variable names it.
    TavroRun off = runtavro(dir.path(), {"-S0", "-W"}, {{"JV_DAT", "DATA"}});
    EXPECT_EQ(off.out, "." + kNoAbnormality);
    TavroRun none = runtavro(dir.path(), {"-S0"});
    EXPECT_EQ(none.out, "." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(listline(1, "A") + "\n"));
}

}  // namespace
}  // namespace tavro::test
