/*
 * Checks that a DOS path splits into drive, directory, name and extension, and that the parts
 * merge back. One table feeds two tests, the split itself and the round trip, so a new row is
 * checked both ways. The MergePath tests cover parts that no split produces, such as a directory
 * without its closing separator. Paths are bytes in which a double-byte character may end in 0x5C,
 * the backslash's own code, and such a byte must not count as a separator.
 */
#include "platform/pathsplit.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paramname.h"

namespace tavro::platform {
namespace {

const std::string hyo = "\x95\x5C";  // "表", trail byte 0x5C

struct SplitCase {
    std::string path;
    PathParts parts;
};

// googletest finds this by argument-dependent lookup and prints the path for a failing row instead
// of the struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.path; }

class SplitPath : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPath, SplitsLikeDos) {
    const SplitCase& c = GetParam();
    PathParts p = splitpath(c.path);
    EXPECT_EQ(p.drive, c.parts.drive) << c.path;
    EXPECT_EQ(p.dir, c.parts.dir) << c.path;
    EXPECT_EQ(p.name, c.parts.name) << c.path;
    EXPECT_EQ(p.ext, c.parts.ext) << c.path;
}

// Works because the parts keep their punctuation: the colon, the separators as typed and the dot.
TEST_P(SplitPath, MergesBackToThePath) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(mergepath(splitpath(c.path)), c.path);
}

// The last separator ends the directory and the last dot after it starts the extension: "A.B.DAT"
// gives "A.B" and ".DAT", while the dot in "DIR.X\\NAME" belongs to the directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPath,
    testing::Values(SplitCase{"AK.DAT", {"", "", "AK", ".DAT"}},
                    SplitCase{"C:\\MAIL\\AK.DAT", {"C:", "\\MAIL\\", "AK", ".DAT"}},
                    SplitCase{"c:AK.DAT", {"c:", "", "AK", ".DAT"}},
                    SplitCase{"MAIL\\SUB\\AK", {"", "MAIL\\SUB\\", "AK", ""}},
                    SplitCase{"MAIL/AK.DAT", {"", "MAIL/", "AK", ".DAT"}},
                    SplitCase{"A\\B/C.D", {"", "A\\B/", "C", ".D"}},
                    SplitCase{"MAIL\\", {"", "MAIL\\", "", ""}},
                    SplitCase{"A.B.DAT", {"", "", "A.B", ".DAT"}},
                    SplitCase{"DIR.X\\NAME", {"", "DIR.X\\", "NAME", ""}},
                    SplitCase{"AK.", {"", "", "AK", "."}},
                    SplitCase{".bak", {"", "", "", ".bak"}},
                    SplitCase{hyo + ".DAT", {"", "", hyo, ".DAT"}},
                    SplitCase{"M\\" + hyo + "\\" + hyo, {"", "M\\" + hyo + "\\", hyo, ""}},
                    SplitCase{hyo + "A\\B", {"", hyo + "A\\", "B", ""}},
                    SplitCase{"", {"", "", "", ""}}),
    tavro::test::numbered(&SplitCase::path));

TEST(MergePath, AddsTheSeparatorADirectoryLacks) {
    EXPECT_EQ(mergepath({"", "MAIL", "AK", ".bak"}), "MAIL\\AK.bak");
    EXPECT_EQ(mergepath({"C:", "\\MAIL", "AK", ""}), "C:\\MAIL\\AK");
    EXPECT_EQ(mergepath({"", "MAIL\\", "AK", ".bak"}), "MAIL\\AK.bak");
    EXPECT_EQ(mergepath({"", "MAIL/", "AK", ".bak"}), "MAIL/AK.bak");
    // A directory ending in the trail byte 0x5C still needs its separator.
    EXPECT_EQ(mergepath({"", hyo, "AK", ".bak"}), hyo + "\\AK.bak");
    // An empty directory gets no separator, which would turn a relative name into one at the root.
    EXPECT_EQ(mergepath({"", "", "AK", ".bak"}), "AK.bak");
}

TEST(MergePath, ReplacingTheExtensionGivesTheBackupName) {
    PathParts p = splitpath("MAIL\\QZAK_01.DAT");
    p.ext = ".bak";
    EXPECT_EQ(mergepath(p), "MAIL\\QZAK_01.bak");
    PathParts q = splitpath("NOEXT");
    q.ext = ".bak";
    EXPECT_EQ(mergepath(q), "NOEXT.bak");
}

}  // namespace
}  // namespace tavro::platform
