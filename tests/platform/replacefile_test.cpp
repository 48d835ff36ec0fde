/*
 * Checks the rewriting of a file through a new text that takes the old one's place only on commit.
 * The calls run in order: create finds the target and may refuse it, write adds text, stamp
 * optionally sets the time, and commit puts the result in place; dropping the object before commit
 * leaves the old file alone. The tests also look at what carries over from the old file and list
 * the folder to see that no working file stays behind.
 */
#include "platform/replacefile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include "platform/win32/detail/windows.h"
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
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
std::vector<std::string> entries(const std::string& dir) { return test::listdir(dir); }

#ifndef _WIN32
// The mask drops the file type bits that st_mode also carries, leaving the permissions with
// setuid, setgid and sticky.
mode_t modeof(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}
#endif

TEST(ReplacementFile, CommitReplacesTheText) {
    test::TempDir dir(true);
    writebytes("LIST.LST", "old text that is longer\r\n");
    auto out = ReplacementFile::create("LIST.LST", HostNames());
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("one\n"));
    ASSERT_TRUE(out->write("two\nthree"));
    EXPECT_EQ(readbytes("LIST.LST"), "old text that is longer\r\n");  // untouched until commit
    ASSERT_TRUE(out->commit());
    // Each "\n" written becomes "\r\n", and the unterminated last line gets no ending added. The
    // old text was longer than the new, so a leftover tail would show here.
    EXPECT_EQ(readbytes("LIST.LST"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(entries("."), std::vector<std::string>{"LIST.LST"});
}

// What the rewritten file keeps of the old one: its mode on POSIX, its
// hidden and archive attributes on Windows.
TEST(ReplacementFile, TheRewrittenFileKeepsWhatTheHostKeepsOfAFile) {
    test::TempDir dir(true);
    writebytes("LIST.LST", "old\r\n");
#ifdef _WIN32
    const std::wstring path = test::fspath("LIST.LST").native();
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
#else
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a mode that was
    // not carried over shows.
    ASSERT_EQ(::chmod("LIST.LST", 0640), 0);
#endif
    auto out = ReplacementFile::create("LIST.LST", HostNames());
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readbytes("LIST.LST"), "new\r\n");
#ifdef _WIN32
    // READONLY is in the mask though it was never set, so the comparison also fails if the rewrite
    // turns it on.
    EXPECT_EQ(::GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
#else
    EXPECT_EQ(modeof("LIST.LST"), 0640u);
#endif
}

// The inner scope destroys the replacement with text written but no commit, which must leave both
// the old text and the folder's listing as they were.
TEST(ReplacementFile, WithoutCommitNothingChanges) {
    test::TempDir dir(true);
    writebytes("LIST.LST", "old\r\n");
    {
        auto out = ReplacementFile::create("LIST.LST", HostNames());
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->write("new\n"));
    }
    EXPECT_EQ(readbytes("LIST.LST"), "old\r\n");
    EXPECT_EQ(entries("."), std::vector<std::string>{"LIST.LST"});
}

// A new file gets what the umask leaves of 0666, whatever the umask: under
// 022 that is 0644 by chance, so 0 and 077 tell a hard-coded mode apart.
TEST(ReplacementFile, NewFileGetsTheUsualMode) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX modes and the umask; Windows has neither";
#else
    // Each mode is 0666 with the umask's bits cleared: 0666 under 077 leaves 0600, and under 002
    // leaves 0664.
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {0, 0666}, {077, 0600}, {002, 0664}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        test::TempDir dir(true);
        // The umask belongs to the whole process, so it is changed for create alone and put back
        // before any assertion can leave the test. The mode must therefore follow the umask in
        // force at create, not at commit.
        mode_t mask = ::umask(c.umask);
        auto out = ReplacementFile::create("NEW.LST", HostNames());
        ::umask(mask);
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->write("x\n"));
        ASSERT_TRUE(out->commit());
        EXPECT_EQ(readbytes("NEW.LST"), "x\r\n");
        EXPECT_EQ(modeof("NEW.LST"), c.mode);
    }
#endif
}

// A file of another user that root rewrites stays that user's.
TEST(ReplacementFile, TheRewrittenFileKeepsItsOwner) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX owners; the Windows build keeps the file's ACL by its own means";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
    test::TempDir dir(true);
    writebytes("LIST.LST", "old\r\n");
    // Any owner other than root will do: a new file made by root would be root's, so the ids show
    // whether the owner was carried over.
    ASSERT_EQ(::chown("LIST.LST", 65534, 65534), 0);
    auto out = ReplacementFile::create("LIST.LST", HostNames());
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readbytes("LIST.LST"), "new\r\n");
    struct stat st;
    ASSERT_EQ(::stat("LIST.LST", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
#endif
}

// The file is found as DOS finds it; a link is refused, and neither it nor
// the file it names is written.
TEST(ReplacementFile, ReplacesTheFileThePathNames) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("Sub"));
    writebytes("Sub/list.lst", "old\r\n");
    // Neither the case nor the separator matches the name on disk, so create has to look up both
    // the folder and the file.
    auto out = ReplacementFile::create("SUB\\LIST.LST", HostNames());
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->commit());
    // The file keeps its spelling on disk; a second entry in capitals would mean the lookup's name
    // had been used for the new one.
    EXPECT_EQ(entries("Sub"), std::vector<std::string>{"list.lst"});
    EXPECT_EQ(readbytes("Sub/list.lst"), "new\r\n");

}

TEST(ReplacementFile, ALinkIsRefusedAndNothingIsWritten) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("Sub"));
    writebytes("Sub/list.lst", "old\r\n");
    TAVRO_LINK_OR_SKIP("Sub/list.lst", "LINK.LST");
    const Expected<ReplacementFile> out = ReplacementFile::create("LINK.LST", {});
    ASSERT_FALSE(out);
    // The failure carries the name as the caller gave it, the reason and the operation, which a
    // message can be built from.
    EXPECT_EQ(out.failure().file, "LINK.LST");
    EXPECT_EQ(out.failure().why, kLinkRefused);
    EXPECT_EQ(out.failure().op, "open");
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and report the file behind
    // it.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(test::fspath("LINK.LST"), ec)));
    EXPECT_EQ(readbytes("Sub/list.lst"), "old\r\n");
    EXPECT_EQ(entries("."), (std::vector<std::string>{"LINK.LST", "Sub"}));
}

TEST(ReplacementFile, UnwritableFileIsNotReplaced) {
    test::TempDir dir(true);
    // Permission bits do not hold root back, so the rights are given up first, and the test is
    // skipped where that cannot be done.
    test::Unprivileged user(dir);
    if (!user) GTEST_SKIP() << "root writes any file, and " << user.why();
    writebytes("RO.LST", "old\r\n");
    ASSERT_TRUE(test::makereadonly("RO.LST"));
    if (test::writable("RO.LST")) GTEST_SKIP() << "this user writes read-only files (the superuser)";
    // Renaming over a read-only file needs only a writable directory on POSIX, so the refusal has
    // to come from a check of the file itself.
    EXPECT_FALSE(ReplacementFile::create("RO.LST", HostNames()));
    EXPECT_EQ(readbytes("RO.LST"), "old\r\n");
}

TEST(ReplacementFile, FileInAnUnwritableDirectoryIsNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a directory's read-only attribute keeps nobody from making files in it on Windows";
#else
    test::TempDir dir(true);
    test::Unprivileged user(dir);
    if (!user) GTEST_SKIP() << "root writes any file, and " << user.why();
    ASSERT_TRUE(test::makedir("RODIR"));
    writebytes("RODIR/LIST.LST", "old\r\n");
    // The file stays writable; only its directory refuses new entries, and a replacement needs
    // one.
    ASSERT_EQ(::chmod("RODIR", 0555), 0);
    // The effective user decides: access() would ask for the real one,
    // which stays root after the rights are given up.
    if (::faccessat(AT_FDCWD, "RODIR", W_OK, AT_EACCESS) == 0) {
        ::chmod("RODIR", 0777);
        GTEST_SKIP() << "this user writes into read-only directories (the superuser)";
    }
    EXPECT_FALSE(ReplacementFile::create("RODIR\\LIST.LST", HostNames()));
    // Write permission comes back so that the temporary folder can be emptied afterwards.
    ASSERT_EQ(::chmod("RODIR", 0777), 0);
    EXPECT_EQ(readbytes("RODIR/LIST.LST"), "old\r\n");
#endif
}

// The stamp goes on the new text while the old file is still in place, so the file never appears
// under its name with the new text and a wrong time.
TEST(ReplacementFile, StampedBeforeItTakesThePlace) {
    test::TempDir dir(true);
    writebytes("AK.DAT", "old\r\n");
    auto out = ReplacementFile::create("AK.DAT", HostNames());
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new\n"));
    ASSERT_TRUE(out->stamp(DosStamp{15, 3, 12, 21, 33, 0}));
    EXPECT_NE(getstamp("AK.DAT", HostNames()), std::optional<DosStamp>(DosStamp{15, 3, 12, 21, 33, 0}));  // not yet
    ASSERT_TRUE(out->commit());
    // The commit itself must not disturb the stamp set before it.
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{15, 3, 12, 21, 33, 0}));
    EXPECT_EQ(readbytes("AK.DAT"), "new\r\n");
}

TEST(ReplacementFile, NothingButARegularFileIsReplaced) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("SUB.LST"));
    // Turns success into kNoFailure, so a create that wrongly succeeds fails the comparison
    // instead of being asked for a failure it does not have.
    auto why = [](const Expected<ReplacementFile>& out) { return out ? kNoFailure : out.failure().why; };
    EXPECT_EQ(why(ReplacementFile::create("SUB.LST", {})), EISDIR);
#ifdef _WIN32
    EXPECT_EQ(why(ReplacementFile::create("NUL", {})), kNotRegular);  // a device where a file should be
    EXPECT_EQ(entries("."), (std::vector<std::string>{"SUB.LST"}));
#else
    // Opening a FIFO for writing normally blocks until a reader comes, so a create that simply
    // opened its target would hang here instead of failing.
    ASSERT_EQ(::mkfifo("PIPE.LST", 0644), 0);
    EXPECT_EQ(why(ReplacementFile::create("PIPE.LST", {})), kNotRegular);
    // The refused targets are still there, and no working file was left beside them.
    EXPECT_EQ(entries("."), (std::vector<std::string>{"PIPE.LST", "SUB.LST"}));
#endif
}

// A missing folder is a failure and is not created on the way.
TEST(ReplacementFile, MissingDirectory) {
    test::TempDir dir(true);
    EXPECT_FALSE(ReplacementFile::create("NODIR\\LIST.LST", HostNames()));
}

}  // namespace
}  // namespace tavro::platform
