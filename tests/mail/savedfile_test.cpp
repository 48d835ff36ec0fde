#include "mail/savedfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/stamp.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

using test::exists;
using test::readbytes;
using test::TempDir;
using test::writebytes;

// Years count from 1980 in both dates, so 15 is 1995. Only the file's stamp has a sixth number,
// the seconds. The expected result is 1 when the mail is strictly later and 0 otherwise, equal
// dates included.
struct NewerCase {
    const char* name;
    MailDate mail;
    platform::DosStamp file;
    int expected;
};

class StampNewer : public ::testing::TestWithParam<NewerCase> {};

TEST_P(StampNewer, ComparesFieldByFieldFromTheYearDown) {
    TempDir dir(true);
    writebytes("AK.DAT", "x");
    ASSERT_TRUE(platform::setstamp("AK.DAT", GetParam().file, platform::HostNames()));
    EXPECT_EQ(stamp_newer("AK.DAT", GetParam().mail, {}), GetParam().expected);
}

// The first field that differs decides: {16, 1, 1} beats {15, 12, 31} although its month and day
// are smaller. Across the century, 45 (2025) is above 19 (1999), which the two-digit years 25 and
// 99 would get backwards.
INSTANTIATE_TEST_SUITE_P(
    Dates, StampNewer,
    ::testing::Values(NewerCase{"Equal", {15, 3, 12, 21, 33}, {15, 3, 12, 21, 33, 0}, 0},
                      NewerCase{"MinuteLater", {15, 3, 12, 21, 34}, {15, 3, 12, 21, 33, 0}, 1},
                      NewerCase{"MinuteEarlier", {15, 3, 12, 21, 32}, {15, 3, 12, 21, 33, 0}, 0},
                      NewerCase{"YearDecidesFirst", {16, 1, 1, 0, 0}, {15, 12, 31, 23, 59, 0}, 1},
                      NewerCase{"MonthBefore", {15, 2, 28, 23, 59}, {15, 3, 1, 0, 0, 0}, 0},
                      NewerCase{"SecondsTakeNoPart", {15, 3, 12, 21, 33}, {15, 3, 12, 21, 33, 58}, 0},
                      NewerCase{"AcrossTheCentury", {45, 6, 1, 12, 0}, {19, 6, 1, 12, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StampNewerFile, UnreadableStampIsNotNewer) {
    TempDir dir(true);
    EXPECT_EQ(stamp_newer("NONE.DAT", MailDate{40, 1, 1, 0, 0}, {}), 0);
}

// A save with a mail's date stamps the file with it, seconds 0, and writes
// the text in text mode.
TEST(SaveText, StampsTheFileWithTheMailDate) {
    TempDir dir(true);
    writebytes("AK.DAT", "old");
    ASSERT_TRUE(platform::setstamp("AK.DAT", platform::DosStamp{30, 1, 1, 1, 1, 44}, platform::HostNames()));
    const MailDate date{15, 3, 12, 21, 33};
    ASSERT_TRUE(savetext("AK.DAT", "1,2\n\"A\"\n", {}, &date));
    EXPECT_EQ(platform::getstamp("AK.DAT", platform::HostNames()), (platform::DosStamp{15, 3, 12, 21, 33, 0}));
    EXPECT_EQ(readbytes("AK.DAT"), "1,2\r\n\"A\"\r\n");
}

TEST(BackupName, TakesTheExtensionFromTheSplitPath) {
    EXPECT_EQ(backupname("AK000001.DAT"), "AK000001.bak");
    EXPECT_EQ(backupname("DOWN\\AK000001.DAT"), "DOWN\\AK000001.bak");
    EXPECT_EQ(backupname("C:\\DOWN\\QZAK_01.DAT"), "C:\\DOWN\\QZAK_01.bak");
    EXPECT_EQ(backupname("A.B.DAT"), "A.B.bak");
    // A dot in the directory part starts no extension, so .bak is appended to the whole path.
    EXPECT_EQ(backupname("DOWN.D\\AK"), "DOWN.D\\AK.bak");  // no extension of its own
    EXPECT_EQ(backupname(".DAT"), ".bak");
}

TEST(BackupAndReplace, AbsentTargetIsCreatedWithoutBackup) {
    TempDir dir(true);
    writebytes("_TAVRO.$$$", "1,2\r\n\"A\"\r\n");
    EXPECT_TRUE(backup_and_replace("AK.DAT", "_TAVRO.$$$", {}));
    EXPECT_EQ(readbytes("AK.DAT"), "1,2\r\n\"A\"\r\n");
    EXPECT_FALSE(exists("AK.bak"));
    EXPECT_FALSE(exists("_TAVRO.$$$"));
}

TEST(BackupAndReplace, OldFileBecomesTheBackupThroughTextMode) {
    TempDir dir(true);
    // The old file has bare line feeds and text after a Ctrl-Z; the copy has
    // CR LF line ends and ends at the Ctrl-Z. An older backup is overwritten.
    writebytes("AK.DAT", "old\nrow\n\x1A" "after");
    writebytes("AK.bak", "older backup, longer than the new one\r\n");
    writebytes("NEW.TXT", "new\r\nrow\r\n");
    EXPECT_TRUE(backup_and_replace("AK.DAT", "NEW.TXT", {}));
    EXPECT_EQ(readbytes("AK.bak"), "old\r\nrow\r\n");
    EXPECT_EQ(readbytes("AK.DAT"), "new\r\nrow\r\n");
    EXPECT_FALSE(exists("NEW.TXT"));
}

TEST(BackupAndReplace, EmptySourceMakesOnlyTheBackup) {
    TempDir dir(true);
    EXPECT_TRUE(backup_and_replace("AK.DAT", "", {}));
    EXPECT_FALSE(exists("AK.DAT"));
    EXPECT_FALSE(exists("AK.bak"));

    writebytes("AK.DAT", "keep\r\n");
    EXPECT_TRUE(backup_and_replace("AK.DAT", "", {}));
    EXPECT_EQ(readbytes("AK.DAT"), "keep\r\n");
    EXPECT_EQ(readbytes("AK.bak"), "keep\r\n");
}

TEST(BackupAndReplace, FailuresNeverLoseTheOldFile) {
    TempDir dir(true);
    // A missing source: the backup is made, the target stays.
    writebytes("AK.DAT", "old\r\n");
    EXPECT_FALSE(backup_and_replace("AK.DAT", "NONE.TXT", {}));
    EXPECT_EQ(readbytes("AK.DAT"), "old\r\n");
    EXPECT_EQ(readbytes("AK.bak"), "old\r\n");

    // A backup that cannot be written: the target is not replaced and the
    // source is kept.
    writebytes("B.DAT", "old b\r\n");
    ASSERT_TRUE(test::makedir("B.bak"));
    writebytes("NEW.TXT", "new\r\n");
    EXPECT_FALSE(backup_and_replace("B.DAT", "NEW.TXT", {}));
    EXPECT_EQ(readbytes("B.DAT"), "old b\r\n");
    EXPECT_TRUE(exists("NEW.TXT"));

    // A target that cannot be written: the source is kept.
    ASSERT_TRUE(test::makedir("C.DAT"));
    EXPECT_FALSE(backup_and_replace("C.DAT", "NEW.TXT", {}));
    EXPECT_EQ(readbytes("NEW.TXT"), "new\r\n");
}

}  // namespace
}  // namespace tavro
