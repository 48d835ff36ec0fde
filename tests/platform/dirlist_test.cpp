/*
 * Checks on real files in a scratch folder that listing a folder leaves out subfolders and dot
 * files, and that only the first bytes of a file are read.
 */
#include "platform/dirlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::writebytes;

TEST(DirList, TheFilesOfAFolderInByteOrder) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("box"));
    for (const char* f : {"box/b.msg", "box/A.msg", "box/機体.msg", "box/.hidden"}) writebytes(f, "x");
    ASSERT_TRUE(test::makedir("box/sub"));
    // Unlike the pattern search, the names keep their own case, so "A" (0x41) sorts before "b"
    // (0x62).
    EXPECT_EQ(filenames("BOX", HostNames()).names, (std::vector<std::string>{"A.msg", "b.msg", "機体.msg"}));
    EXPECT_EQ(filenames("BOX\\", HostNames()).names, (std::vector<std::string>{"A.msg", "b.msg", "機体.msg"}));
    EXPECT_TRUE(filenames("NONE", HostNames()).names.empty());
    // A folder that is missing counts as empty, not as a failure.
    EXPECT_EQ(filenames("NONE", HostNames()).failure, 0);
}

TEST(DirList, TheHeadOfAFile) {
    test::TempDir dir(true);
    writebytes("mail.txt", "From someone\r\n");
    ASSERT_TRUE(test::makedir("sub"));
    // The count is an upper limit: 4 gives "From", 100 the whole file.
    EXPECT_EQ(readhead("MAIL.TXT", 4, HostNames()), std::optional<std::string>("From"));
    EXPECT_EQ(readhead("mail.txt", 100, HostNames()), std::optional<std::string>("From someone\r\n"));
    EXPECT_EQ(readhead("sub", 4, HostNames()), std::nullopt);
    EXPECT_EQ(readhead("none.txt", 4, HostNames()), std::nullopt);
}

}  // namespace
}  // namespace tavro::platform
