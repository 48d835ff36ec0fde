#include "platform/replacefile.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/filefailure.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

namespace tavro::platform {
namespace {

using test::readbytes;
using test::writebytes;

// Every name in the directory, dot files included: a replacement must leave
// nothing of its own behind.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

mode_t modeof(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(ReplacementFile, CommitReplacesTheTextAndKeepsTheMode) {
    test::TempDir dir(true);
    writebytes("LIST.LST", "old text that is longer\r\n");
    ASSERT_EQ(::chmod("LIST.LST", 0640), 0);
    auto out = ReplacementFile::create("LIST.LST");
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("one\n"));
    ASSERT_TRUE(out->write("two\nthree"));
    EXPECT_EQ(readbytes("LIST.LST"), "old text that is longer\r\n");  // untouched until commit
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readbytes("LIST.LST"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(modeof("LIST.LST"), 0640u);
    EXPECT_EQ(entries("."), std::vector<std::string>{"LIST.LST"});
}

TEST(ReplacementFile, WithoutCommitNothingChanges) {
    test::TempDir dir(true);
    writebytes("LIST.LST", "old\r\n");
    {
        auto out = ReplacementFile::create("LIST.LST");
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->write("new\n"));
    }
    EXPECT_EQ(readbytes("LIST.LST"), "old\r\n");
    EXPECT_EQ(entries("."), std::vector<std::string>{"LIST.LST"});
}

TEST(ReplacementFile, NewFileGetsTheUsualMode) {
    test::TempDir dir(true);
    mode_t mask = ::umask(022);
    auto out = ReplacementFile::create("NEW.LST");
    ::umask(mask);
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("x\n"));
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readbytes("NEW.LST"), "x\r\n");
    EXPECT_EQ(modeof("NEW.LST"), 0644u);
}

// The file is found as DOS finds it; a link is refused, and neither it nor
// the file it names is written.
TEST(ReplacementFile, ReplacesTheFileThePathNames) {
    test::TempDir dir(true);
    ASSERT_EQ(::mkdir("Sub", 0777), 0);
    writebytes("Sub/list.lst", "old\r\n");
    auto out = ReplacementFile::create("SUB\\LIST.LST");
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(entries("Sub"), std::vector<std::string>{"list.lst"});
    EXPECT_EQ(readbytes("Sub/list.lst"), "new\r\n");

    ASSERT_EQ(::symlink("Sub/list.lst", "LINK.LST"), 0);
    int why = 0;
    EXPECT_FALSE(ReplacementFile::create("LINK.LST", {}, &why));
    EXPECT_EQ(why, kLinkRefused);
    struct stat st;
    ASSERT_EQ(::lstat("LINK.LST", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readbytes("Sub/list.lst"), "new\r\n");
    EXPECT_EQ(entries("."), (std::vector<std::string>{"LINK.LST", "Sub"}));
}

TEST(ReplacementFile, UnwritableFileOrDirectoryIsNotReplaced) {
    test::TempDir dir(true);
    test::Unprivileged user(dir);
    if (!user) GTEST_SKIP() << "root writes any file, and " << user.why();
    writebytes("RO.LST", "old\r\n");
    ASSERT_EQ(::chmod("RO.LST", 0444), 0);
    EXPECT_FALSE(ReplacementFile::create("RO.LST"));
    ASSERT_EQ(::mkdir("RODIR", 0777), 0);
    writebytes("RODIR/LIST.LST", "old\r\n");
    ASSERT_EQ(::chmod("RODIR", 0555), 0);
    EXPECT_FALSE(ReplacementFile::create("RODIR\\LIST.LST"));
    ASSERT_EQ(::chmod("RODIR", 0777), 0);
    EXPECT_EQ(readbytes("RO.LST"), "old\r\n");
    EXPECT_EQ(readbytes("RODIR/LIST.LST"), "old\r\n");
}

TEST(ReplacementFile, StampedBeforeItTakesThePlace) {
    test::TempDir dir(true);
    writebytes("AK.DAT", "old\r\n");
    auto out = ReplacementFile::create("AK.DAT");
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->stamp(DosStamp{15, 3, 12, 21, 33, 0}));
    EXPECT_NE(getstamp("AK.DAT"), std::optional<DosStamp>(DosStamp{15, 3, 12, 21, 33, 0}));  // not yet
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(getstamp("AK.DAT"), (DosStamp{15, 3, 12, 21, 33, 0}));
    EXPECT_EQ(readbytes("AK.DAT"), "new\r\n");
}

TEST(ReplacementFile, NothingButARegularFileIsReplaced) {
    test::TempDir dir(true);
    ASSERT_EQ(::mkdir("SUB.LST", 0777), 0);
    ASSERT_EQ(::mkfifo("PIPE.LST", 0644), 0);
    int why = 0;
    EXPECT_FALSE(ReplacementFile::create("SUB.LST", {}, &why));
    EXPECT_EQ(why, EISDIR);
    EXPECT_FALSE(ReplacementFile::create("PIPE.LST", {}, &why));
    EXPECT_EQ(why, kNotRegular);
    EXPECT_EQ(entries("."), (std::vector<std::string>{"PIPE.LST", "SUB.LST"}));
}

TEST(ReplacementFile, MissingDirectory) {
    test::TempDir dir(true);
    EXPECT_FALSE(ReplacementFile::create("NODIR\\LIST.LST"));
}

}  // namespace
}  // namespace tavro::platform
