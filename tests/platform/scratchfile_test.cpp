#include "platform/scratchfile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/textreader.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::readbytes;

std::set<std::string> names(const std::string& dir) {
    const std::vector<std::string> all = test::listdir(dir);
    return std::set<std::string>(all.begin(), all.end());
}

TEST(ScratchFile, OwnNameTextModeAndGoneAfterwards) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir("tmp"));
    // A file (or, where the host makes links, a link) under the usual name
    // is left alone.
    if (!test::makelink("../elsewhere", "tmp/_TAVRO.$$$")) {
        ASSERT_FALSE(test::hostmakeslinks());
        test::writebytes("tmp/_TAVRO.$$$", "a file of that name\r\n");
    }
    {
        auto a = ScratchFile::create("TMP\\", "_TAVRO", ".$$$", HostNames());
        auto b = ScratchFile::create("TMP\\", "_TAVRO", ".$$$", HostNames());
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->path(), b->path());
        EXPECT_TRUE(a->path().starts_with("TMP\\_TAVRO-"));
        EXPECT_TRUE(a->path().ends_with(".$$$"));
        ASSERT_TRUE(a->write("one\n"));
        ASSERT_TRUE(a->write("two\n"));
        const std::string host = "tmp/" + a->path().substr(4), other = "tmp/" + b->path().substr(4);
        EXPECT_EQ(readbytes(host), "one\r\ntwo\r\n");
        // Read back as the readers read it, by its path.
        EXPECT_TRUE(TextReader::open(a->path(), HostNames()));
#ifndef _WIN32
        struct stat st;
        ASSERT_EQ(::stat(host.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);  // the run's own
#endif
#ifdef _WIN32
        // Windows frees no name of an open file, so no other file can take
        // it while the run lives.
        EXPECT_EQ(names("tmp").size(), 3u);
    }
    EXPECT_EQ(names("tmp"), std::set<std::string>{"_TAVRO.$$$"});
#else
        // Removed by another hand and the name taken again: not removed.
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::remove(test::fspath(other), ec)) << ec.message();
        test::writebytes(other, "someone else's\r\n");
        EXPECT_EQ(names("tmp").size(), 3u);
    }
    EXPECT_EQ(names("tmp").size(), 2u);  // the link, and the file that took b's name
    EXPECT_TRUE(names("tmp").count("_TAVRO.$$$"));
#endif
}

TEST(ScratchFile, FolderThatIsNotThere) {
    test::TempDir dir(true);
    const Expected<ScratchFile> made = ScratchFile::create("NODIR\\", "_TAVRO", ".$$$", {});
    ASSERT_FALSE(made);
    EXPECT_EQ(made.failure().why, ENOENT);
    EXPECT_EQ(made.failure().file, "NODIR\\_TAVRO.$$$");
}

}  // namespace
}  // namespace tavro::platform
