/*
 * Checks which names count as plain files: those that lead to a file's contents, directly or
 * through a link, and not folders, devices or missing names. Each test builds its own temporary
 * folder and asks by DOS-style names.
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
    EXPECT_TRUE(isregularfile("AK.DAT", HostNames()));  // found as DOS finds it, in any case
    EXPECT_FALSE(isregularfile("DOWN", HostNames()));
    EXPECT_FALSE(isregularfile("NONE.DAT", HostNames()));
    // Devices on Windows, missing files elsewhere: never plain files.
    EXPECT_FALSE(isregularfile("NUL", HostNames()));
    EXPECT_FALSE(isregularfile("CON", HostNames()));
    // A name that is all extension is still a file, here reached through a backslash path.
    test::writebytes("DOWN/.DAT", "");
    EXPECT_TRUE(isregularfile("DOWN\\.DAT", HostNames()));
}

TEST(RegularFile, ALinkToAFileIsTheFile) {
    test::TempDir dir(true);
    test::writebytes("ak.dat", "x");
    ASSERT_TRUE(test::makedir("DOWN"));
    TAVRO_LINK_OR_SKIP("ak.dat", "LINK.DAT");
    TAVRO_LINK_OR_SKIP("DOWN", "DIRLINK.DAT");
    // The link itself exists but its target does not, and the target decides.
    TAVRO_LINK_OR_SKIP("missing.dat", "DANGLING.DAT");
    EXPECT_TRUE(isregularfile("LINK.DAT", HostNames()));
    EXPECT_FALSE(isregularfile("DIRLINK.DAT", HostNames()));
    EXPECT_FALSE(isregularfile("DANGLING.DAT", HostNames()));
}

}  // namespace
}  // namespace tavro::platform
