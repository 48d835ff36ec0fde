#include "platform/hostpath.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paramname.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::TempDir;
using test::writebytes;

// "表" is 0x95 0x5C: its trail byte is the backslash.
const std::string hyo = "\x95\x5C";

struct MapCase {
    const char* what;
    std::string dos;
    std::string host;
};

class HostPathSpelling : public testing::TestWithParam<MapCase> {};

// In an empty directory no lookup finds anything, so every component keeps
// its spelling and only the separators and the drive change. Windows takes
// DOS paths as they are: drive, separators and all.
TEST_P(HostPathSpelling, MapsSeparatorsAndDrive) {
    TempDir dir(true);
    const MapCase& c = GetParam();
#ifdef _WIN32
    EXPECT_EQ(hostpath(c.dos, HostNames()), c.dos) << c.what;
#else
    EXPECT_EQ(hostpath(c.dos, HostNames()), c.host) << c.what;
#endif
}

// The look-up of each component in its directory, which only a host that
// tells case apart needs.
class HostPathLookup : public testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "Windows finds names whatever their case itself";
#endif
    }
};

INSTANTIATE_TEST_SUITE_P(
    Cases, HostPathSpelling,
    testing::Values(
        MapCase{"plain name", "AK.DAT", "AK.DAT"},
        MapCase{"backslashes", "DATA\\SUB\\ARMER.CAT", "DATA/SUB/ARMER.CAT"},
        MapCase{"slash kept", "DATA/ARMER.CAT", "DATA/ARMER.CAT"},
        MapCase{"drive dropped", "C:AK.DAT", "AK.DAT"},
        MapCase{"drive and directory", "c:DATA\\AK.DAT", "DATA/AK.DAT"},
        MapCase{"root", "\\TAVRO-NO-SUCH-DIR\\AK.DAT", "/TAVRO-NO-SUCH-DIR/AK.DAT"},
        MapCase{"drive and root", "C:\\TAVRO-NO-SUCH-DIR\\AK.DAT", "/TAVRO-NO-SUCH-DIR/AK.DAT"},
        MapCase{"trailing separator", "DATA\\", "DATA/"},
        MapCase{"trail byte 0x5C is no separator", hyo + "\\X", hyo + "/X"},
        MapCase{"trail byte 0x5C at the end", "DIR\\" + hyo, "DIR/" + hyo},
        MapCase{"two double-byte names", hyo + hyo + "\\" + hyo, hyo + hyo + "/" + hyo},
        MapCase{"lower case kept", "data\\ak.dat", "data/ak.dat"},
        MapCase{"dot components", ".\\..\\A", "./../A"},
        MapCase{"empty", "", ""}),
    tavro::test::bylabel(&MapCase::what));

TEST_F(HostPathLookup, FindsComponentsWhateverTheirCase) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("Data"));
    writebytes("Data/armer.cat", "");
    EXPECT_EQ(hostpath("DATA\\ARMER.CAT", HostNames()), "Data/armer.cat");
    EXPECT_EQ(hostpath("data\\Armer.Cat", HostNames()), "Data/armer.cat");
}

TEST_F(HostPathLookup, MissingComponentKeepsItsSpelling) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("data"));
    EXPECT_EQ(hostpath("DATA\\NEW.TXT", HostNames()), "data/NEW.TXT");
    EXPECT_EQ(hostpath("NODIR\\Sub\\FILE", HostNames()), "NODIR/Sub/FILE");
}

TEST_F(HostPathLookup, ExactNameWins) {
    TempDir dir(true);
    writebytes("ak.dat", "");
    writebytes("AK.DAT", "");
    writebytes("Ak.dat", "");
    EXPECT_EQ(hostpath("ak.dat", HostNames()), "ak.dat");
    EXPECT_EQ(hostpath("AK.DAT", HostNames()), "AK.DAT");
    EXPECT_EQ(hostpath("Ak.dat", HostNames()), "Ak.dat");
    // No exact match: the first in byte order, whatever the directory's order.
    EXPECT_EQ(hostpath("aK.DAT", HostNames()), "AK.DAT");
}

TEST_F(HostPathLookup, AbsolutePathsAreLookedUpToo) {
    TempDir dir;
    ASSERT_TRUE(test::makedir(dir.file("data")));
    writebytes(dir.file("data/wepon.dat"), "");
    EXPECT_EQ(hostpath(dir.path() + "\\DATA\\WEPON.DAT", HostNames()), dir.file("data/wepon.dat"));
}

TEST_F(HostPathLookup, FindsNamesWithTrailByteBackslash) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir(hyo));
    writebytes(hyo + "/ak.dat", "");
    EXPECT_EQ(hostpath(hyo + "\\AK.DAT", HostNames()), hyo + "/ak.dat");
}

TEST_F(HostPathLookup, CaseFoldingLeavesTrailBytesAlone) {
    TempDir dir(true);
    // 0x82 0x61 and 0x82 0x41 are different characters; folding the trail
    // byte would make them one.
    writebytes("\x82\x61.dat", "");
    EXPECT_EQ(hostpath("\x82\x41.DAT", HostNames()), "\x82\x41.DAT");
    EXPECT_EQ(hostpath("\x82\x61.DAT", HostNames()), "\x82\x61.dat");
}

}  // namespace
}  // namespace tavro::platform
