#include "platform/regularfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

TEST(RegularFile, OnlyPlainFilesCount) {
    test::TempDir dir(true);
    test::writebytes("ak.dat", "x");
    ASSERT_EQ(::mkdir("DOWN", 0777), 0);
    ASSERT_EQ(::symlink("ak.dat", "LINK.DAT"), 0);
    EXPECT_TRUE(isregularfile("AK.DAT"));  // found as DOS finds it, in any case
    EXPECT_TRUE(isregularfile("LINK.DAT"));
    EXPECT_FALSE(isregularfile("DOWN"));
    EXPECT_FALSE(isregularfile("NONE.DAT"));
    test::writebytes("DOWN/.DAT", "");
    EXPECT_TRUE(isregularfile("DOWN\\.DAT"));
}

}  // namespace
}  // namespace tavro::platform
