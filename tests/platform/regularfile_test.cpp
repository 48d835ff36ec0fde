/*
 * Checks in a temporary directory that isregularfile accepts a plain file, found in any case or
 * through a backslash path, and a link to one, and refuses directories, device names and names
 * with nothing behind them.
 */
#include "platform/regularfile.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

TEST(RegularFile, OnlyPlainFilesCount) {
    test::TempDir dir(true);
    test::writebytes("ak.dat", "x");
    ASSERT_TRUE(test::makedir("DOWN"));
    EXPECT_TRUE(isregularfile("AK.DAT"));  // found as DOS finds it, in any case
    EXPECT_FALSE(isregularfile("DOWN"));
    EXPECT_FALSE(isregularfile("NONE.DAT"));
    // Devices on Windows, missing files elsewhere: never plain files.
    EXPECT_FALSE(isregularfile("NUL"));
    EXPECT_FALSE(isregularfile("CON"));
    test::writebytes("DOWN/.DAT", "");
    EXPECT_TRUE(isregularfile("DOWN\\.DAT"));
}

TEST(RegularFile, ALinkToAFileIsTheFile) {
    test::TempDir dir(true);
    test::writebytes("ak.dat", "x");
    ASSERT_TRUE(test::makedir("DOWN"));
    TAVRO_LINK_OR_SKIP("ak.dat", "LINK.DAT");
    TAVRO_LINK_OR_SKIP("DOWN", "DIRLINK.DAT");
    // The answer follows the link to its target, so a link to a directory or to a missing name is
    // no file.
    TAVRO_LINK_OR_SKIP("missing.dat", "DANGLING.DAT");
    EXPECT_TRUE(isregularfile("LINK.DAT"));
    EXPECT_FALSE(isregularfile("DIRLINK.DAT"));
    EXPECT_FALSE(isregularfile("DANGLING.DAT"));
}

}  // namespace
}  // namespace tavro::platform
