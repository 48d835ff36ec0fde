#include "platform/scratchfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/files.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::readbytes;

std::set<std::string> names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(ScratchFile, OwnNameTextModeAndGoneAfterwards) {
    test::TempDir dir(true);
    ASSERT_EQ(::mkdir("tmp", 0777), 0);
    // A file or link under the usual name is left alone.
    ASSERT_EQ(::symlink("../elsewhere", "tmp/_TAVRO.$$$"), 0);
    {
        auto a = ScratchFile::create("TMP\\", "_TAVRO", ".$$$");
        auto b = ScratchFile::create("TMP\\", "_TAVRO", ".$$$");
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->path(), b->path());
        EXPECT_TRUE(a->path().starts_with("TMP\\_TAVRO-"));
        EXPECT_TRUE(a->path().ends_with(".$$$"));
        ASSERT_TRUE(a->write("one\n"));
        ASSERT_TRUE(a->write("two\n"));
        const std::string host = "tmp/" + a->path().substr(4), other = "tmp/" + b->path().substr(4);
        EXPECT_EQ(readbytes(host), "one\r\ntwo\r\n");
        // Read back as the readers read it, by its path.
        EXPECT_TRUE(TextReader::open(a->path()));
        struct stat st;
        ASSERT_EQ(::stat(host.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);  // the run's own
        // Removed by another hand and the name taken again: not removed.
        ASSERT_EQ(::unlink(other.c_str()), 0);
        test::writebytes(other, "someone else's\r\n");
        EXPECT_EQ(names("tmp").size(), 3u);
    }
    EXPECT_EQ(names("tmp").size(), 2u);  // the link, and the file that took b's name
    EXPECT_TRUE(names("tmp").count("_TAVRO.$$$"));
}

TEST(ScratchFile, FolderThatIsNotThere) {
    test::TempDir dir(true);
    int why = 0;
    EXPECT_FALSE(ScratchFile::create("NODIR\\", "_TAVRO", ".$$$", {}, &why));
    EXPECT_EQ(why, ENOENT);
}

}  // namespace
}  // namespace tavro::platform
