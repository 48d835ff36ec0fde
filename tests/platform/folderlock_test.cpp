#include "platform/folderlock.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/win32/detail/windows.h"
#include "support/hostfs.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

// A holder of a folder's lock other than the program: the lock on the
// folder itself on POSIX, the lock on the folder's lock file on Windows,
// which locks no directory.
#ifdef _WIN32
class Holder {
public:
    explicit Holder(const std::string& dir)
        : h_(::CreateFileW((test::fspath(dir) / L".tavro-lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr)) {
        EXPECT_NE(h_, INVALID_HANDLE_VALUE);
    }
    ~Holder() { let(); }
    bool take(bool wait) {
        OVERLAPPED at{};
        return ::LockFileEx(h_, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &at) != 0;
    }
    void let() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};
#else
class Holder {
public:
    explicit Holder(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
    }
    ~Holder() { let(); }
    bool take(bool wait) { return ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0; }
    void let() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};
#endif

// Whether another holder could take the folder's lock now.
bool free(const std::string& dir) { return Holder(dir).take(false); }

TEST(FolderLocks, HeldWhileTheObjectLivesAndEachFolderOnce) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("Down"));
    int waits = 0, failures = 0;
    {
        FolderLocks locks{HostNames()};
        // The current folder under two names, and a folder found whatever
        // its case: two locks, neither waiting for the other.
        locks.add("");
        locks.add(".");
        locks.add("DOWN\\");
        locks.add("NONE\\");  // not there: nothing to lock
        locks.acquire([&](const std::string&, const std::string&) { ++waits; }, [&](const std::string&, int) { ++failures; });
        EXPECT_FALSE(free(dir.path()));
        EXPECT_FALSE(free(dir.file("Down")));
        locks.release();
        EXPECT_TRUE(free(dir.path()));
        locks.add("");
        locks.acquire([&](const std::string&, const std::string&) { ++waits; }, [&](const std::string&, int) { ++failures; });
        EXPECT_FALSE(free(dir.path()));
    }
    EXPECT_TRUE(free(dir.path()));
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(failures, 0);
}

TEST(FolderLocks, AFolderHeldElsewhereIsWaitedFor) {
    test::TempDir dir(true);
    Holder held(dir.path());
    ASSERT_TRUE(held.take(true));
    FolderLocks locks{HostNames()};
    locks.add("");
    std::string waited;
    // The holder lets go when it is told that the lock is waited for.
    locks.acquire(
        [&](const std::string& name, const std::string&) {
            waited = name.empty() ? "(current)" : name;
            held.let();
        },
        [](const std::string&, int) { ADD_FAILURE(); });
    EXPECT_EQ(waited, "(current)");
    EXPECT_FALSE(free(dir.path()));
}

}  // namespace
}  // namespace tavro::platform
