#include "platform/folderlock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

// Whether another holder could take the folder's lock now.
bool free(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    bool got = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return got;
}

TEST(FolderLocks, HeldWhileTheObjectLivesAndEachFolderOnce) {
    test::TempDir dir(true);
    ASSERT_EQ(::mkdir("Down", 0777), 0);
    int waits = 0, failures = 0;
    {
        FolderLocks locks;
        // The current folder under two names, and a folder found whatever
        // its case: two locks, neither waiting for the other.
        locks.add("");
        locks.add(".");
        locks.add("DOWN\\");
        locks.add("NONE\\");  // not there: nothing to lock
        locks.acquire([&](const std::string&) { ++waits; }, [&](const std::string&, int) { ++failures; });
        EXPECT_FALSE(free(dir.path()));
        EXPECT_FALSE(free(dir.file("Down")));
        locks.release();
        EXPECT_TRUE(free(dir.path()));
        locks.add("");
        locks.acquire([&](const std::string&) { ++waits; }, [&](const std::string&, int) { ++failures; });
        EXPECT_FALSE(free(dir.path()));
    }
    EXPECT_TRUE(free(dir.path()));
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(failures, 0);
}

TEST(FolderLocks, AFolderHeldElsewhereIsWaitedFor) {
    test::TempDir dir(true);
    int held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FolderLocks locks;
    locks.add("");
    std::string waited;
    // The holder lets go when it is told that the lock is waited for.
    locks.acquire(
        [&](const std::string& name) {
            waited = name.empty() ? "(current)" : name;
            ::close(held);
        },
        [](const std::string&, int) { ADD_FAILURE(); });
    EXPECT_EQ(waited, "(current)");
    EXPECT_FALSE(free(dir.path()));
}

}  // namespace
}  // namespace tavro::platform
