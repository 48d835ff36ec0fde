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

TEST(ScratchFile, ReadBackAsWrittenLast) {
    // One file for many texts, each read back through the descriptor: a
    // shorter text after a longer one comes back alone either way; only a
    // text read by name has the longer one's tail cut off the file, and
    // only it needs the name to be the file's still.
    test::TempDir dir(true);
    auto file = ScratchFile::create("", "_TAVRO", ".$$$", HostNames());
    ASSERT_TRUE(file);
    const std::string host = file->path();
    struct Step {
        const char* text;
        ReadBy readby;
        const char* back;     // readback()
        const char* ondisk;   // the file's bytes
    };
    const Step steps[] = {
        {"a longer first text\n", ReadBy::descriptor, "a longer first text\r\n", "a longer first text\r\n"},
        {"short\n", ReadBy::descriptor, "short\r\n", "short\r\nr first text\r\n"},
        {"tiny\n", ReadBy::name, "tiny\r\n", "tiny\r\n"},
        {"one\ntwo\n", ReadBy::name, "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    };
    ASSERT_TRUE(file->write(""));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        ASSERT_TRUE(file->rewrite(s.text, s.readby));
        const Expected<std::string> back = file->readback();
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, s.back);
        EXPECT_EQ(readbytes(host), s.ondisk);
    }
#ifndef _WIN32
    // The name taken by another file: a text read by name is refused, one
    // read through the descriptor still comes back.
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::remove(test::fspath(host), ec)) << ec.message();
    test::writebytes(host, "someone else's\r\n");
    EXPECT_FALSE(file->rewrite("mine\n", ReadBy::name));
    ASSERT_TRUE(file->rewrite("mine\n", ReadBy::descriptor));
    EXPECT_EQ(*file->readback(), "mine\r\n");
    EXPECT_EQ(readbytes(host), "someone else's\r\n");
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
