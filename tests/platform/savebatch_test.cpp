// The save batch on its own, on every host: files take their places only
// when the batch is flushed, in the order of their saves' places; a file
// that cannot take its place ends its save there and is told with its
// name; an early flush of a name leaves the other saves pending; a batch
// never holds more than kMaxPending files unplaced. The places' failures
// are made by a folder standing where a file is to go, which no host
// renames a file over.
#include "platform/savebatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/filefailure.h"
#include "support/tempdir.h"

namespace tavro::platform {
namespace {

using test::readbytes;
using test::writebytes;

std::vector<std::string> entries() {
    std::vector<std::string> names = test::listdir(".");
    std::sort(names.begin(), names.end());
    return names;
}

bool exists(const std::string& name) {
    const std::vector<std::string> names = test::listdir(".");
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A file of a save: `text` written to a new text of `name`, not yet in place.
SaveBatch::File file(const std::string& name, const std::string& text) {
    auto out = ReplacementFile::create(name, HostNames());
    EXPECT_TRUE(out) << name;
    EXPECT_TRUE(out->write(text));
    return SaveBatch::File{name, std::move(*out)};
}

std::vector<SaveBatch::File> files(std::vector<std::pair<std::string, std::string>> named) {
    std::vector<SaveBatch::File> out;
    for (auto& [name, text] : named) out.push_back(file(name, text));
    return out;
}

// The failures a batch told, as "FILE" per failure (each with a reason).
struct Told {
    std::vector<std::string> files;
    SaveBatch::Failed recorder() {
        return [this](const Failure& failure) {
            EXPECT_NE(failure.why, kNoFailure) << failure.file;
            files.push_back(failure.file);
        };
    }
};

// A folder, not empty, where a file is to take its place.
void folderat(const std::string& name) {
    ASSERT_TRUE(test::makedir(name));
    writebytes(name + "/KEEP", "x");
}

TEST(SaveBatchInPlace, FilesTakeTheirPlacesWhenTheBatchIsFlushed) {
    test::TempDir dir(true);
    writebytes("AK.DAT", "old\r\n");
    Told told;
    SaveBatch batch;
    batch.add(files({{"AK.BAK", "old\n"}, {"AK.DAT", "new\n"}}), told.recorder());
    batch.add(files({{"OTHER.DAT", "other\n"}}), told.recorder());
    EXPECT_EQ(readbytes("AK.DAT"), "old\r\n");  // pending: the target as it was
    EXPECT_FALSE(exists("AK.BAK"));
    EXPECT_FALSE(exists("OTHER.DAT"));
    batch.flush();
    EXPECT_EQ(readbytes("AK.BAK"), "old\r\n");
    EXPECT_EQ(readbytes("AK.DAT"), "new\r\n");
    EXPECT_EQ(readbytes("OTHER.DAT"), "other\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"AK.BAK", "AK.DAT", "OTHER.DAT"}));  // no new text left over
    EXPECT_TRUE(told.files.empty());
}

// A save whose first file fails keeps its target as it was and leaves no
// later file of it; one whose second file fails keeps its first in place;
// the saves beside them take their places whole.
TEST(SaveBatchInPlace, AFileThatCannotTakeItsPlaceEndsItsSaveAlone) {
    test::TempDir dir(true);
    writebytes("FIRST.DAT", "first\r\n");
    writebytes("SECOND.DAT", "second\r\n");
    Told told;
    {
        SaveBatch batch;
        batch.add(files({{"FIRST.BAK", "first\n"}, {"FIRST.DAT", "first again\n"}}), told.recorder());
        batch.add(files({{"SECOND.BAK", "second\n"}, {"SECOND.DAT", "second again\n"}}), told.recorder());
        batch.add(files({{"THIRD.DAT", "third\n"}}), told.recorder());
        folderat("FIRST.BAK");
        ASSERT_EQ(std::remove("SECOND.DAT"), 0);
        folderat("SECOND.DAT");
    }  // the batch flushes what is pending as it goes
    EXPECT_EQ(told.files, (std::vector<std::string>{"FIRST.BAK", "SECOND.DAT"}));
    EXPECT_EQ(readbytes("FIRST.DAT"), "first\r\n");
    EXPECT_EQ(readbytes("SECOND.BAK"), "second\r\n");
    EXPECT_EQ(readbytes("THIRD.DAT"), "third\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"FIRST.BAK", "FIRST.DAT", "SECOND.BAK", "SECOND.DAT", "THIRD.DAT"}));
    EXPECT_EQ(test::listdir("FIRST.BAK"), std::vector<std::string>{"KEEP"});
}

// A name is looked up as the folders look it up, ignoring ASCII case; a
// name no save holds puts nothing in place.
TEST(SaveBatchInPlace, AFlushOfOneNamePutsOnlyItsSavesInPlace) {
    test::TempDir dir(true);
    Told told;
    {
        SaveBatch batch;
        batch.add(files({{"ONE.DAT", "one\n"}}), told.recorder());
        batch.add(files({{"TWO.BAK", "two\n"}, {"TWO.DAT", "two\n"}}), told.recorder());
        batch.flush("NONE.DAT");
        EXPECT_FALSE(exists("ONE.DAT") || exists("TWO.BAK") || exists("TWO.DAT"));
        batch.flush("two.dat");
        EXPECT_EQ(readbytes("TWO.BAK"), "two\r\n");
        EXPECT_EQ(readbytes("TWO.DAT"), "two\r\n");
        EXPECT_FALSE(exists("ONE.DAT"));
    }
    EXPECT_EQ(readbytes("ONE.DAT"), "one\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"ONE.DAT", "TWO.BAK", "TWO.DAT"}));
    EXPECT_TRUE(told.files.empty());
}

// Every pending file holds a descriptor: the file past the limit puts
// those before it in place, and waits itself.
TEST(SaveBatchInPlace, NoMoreThanTheLimitOfFilesWaits) {
    test::TempDir dir(true);
    Told told;
    SaveBatch batch;
    auto name = [](std::size_t i) { return "F" + std::to_string(i) + ".DAT"; };
    auto placed = [&] {
        std::size_t n = 0;
        for (std::size_t i = 0; i <= SaveBatch::kMaxPending; ++i) n += exists(name(i));
        return n;
    };
    for (std::size_t i = 0; i < SaveBatch::kMaxPending; ++i) batch.add(files({{name(i), "x\n"}}), told.recorder());
    EXPECT_EQ(placed(), 0u);
    batch.add(files({{name(SaveBatch::kMaxPending), "x\n"}}), told.recorder());
    EXPECT_EQ(placed(), SaveBatch::kMaxPending);
    EXPECT_FALSE(exists(name(SaveBatch::kMaxPending)));
    batch.flush();
    EXPECT_EQ(placed(), SaveBatch::kMaxPending + 1);
    EXPECT_EQ(entries().size(), SaveBatch::kMaxPending + 1);
    EXPECT_TRUE(told.files.empty());
}

}  // namespace
}  // namespace tavro::platform
