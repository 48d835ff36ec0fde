/*
 * Checks setstamp and getstamp against each other and against the file's real modification time. A
 * DosStamp holds local time, with the year counted from 1980 and the seconds even. Round trips
 * pass through both functions. Where one direction has to be proved alone, setmtime plants a known
 * time for getstamp to read, or mtime reads what setstamp left. The later tests cover the edges:
 * failed calls that must change nothing, fields too large for their bits, dates off the calendar
 * and years outside the range.
 */
#include "platform/stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/filetime.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

namespace tavro::platform {
namespace {

using test::hosttime;
using test::readbytes;
using test::setmtime;
using test::TempDir;
using test::writebytes;

#ifndef _WIN32
// Runs a test under a given time zone and puts the previous one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied before TZ changes, because the pointer from getenv need not
        // survive a change to the environment.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        test::setvar("TZ", tz);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // An empty saved_ means TZ was not set at all, which is different from being set to an
        // empty string, so the variable is removed again.
        if (saved_) {
            test::setvar("TZ", *saved_);
        } else {
            test::unsetvar("TZ");
        }
        ::tzset();
    }
    // A copy would put the old zone back a second time, perhaps while another zone is in force.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};
#endif

using test::mtime;

TEST(Stamp, RoundTrip) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    // Noon in January and July: far from any daylight-saving switch.
    for (const DosStamp& s : {DosStamp{45, 7, 14, 12, 34, 56}, DosStamp{0, 1, 1, 12, 0, 0},
                              DosStamp{19, 1, 31, 12, 59, 58}, DosStamp{99, 12, 31, 12, 1, 2}}) {
        // The seconds in all four stamps are even; an odd one would come back one lower and fail
        // the comparison.
        ASSERT_TRUE(setstamp("AK.DAT", s, HostNames()));
        EXPECT_EQ(getstamp("AK.DAT", HostNames()), s) << s.year << "-" << s.month << "-" << s.day;
    }
}

TEST(Stamp, ReadsTheModificationTimeInLocalTime) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    setmtime("AK.DAT", hosttime(2003, 2, 28, 17, 5, 30));
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{23, 2, 28, 17, 5, 30}));
}

TEST(Stamp, OddSecondsRoundDown) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    setmtime("AK.DAT", hosttime(2001, 9, 9, 11, 46, 41));
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{21, 9, 9, 11, 46, 40}));
    setmtime("AK.DAT", hosttime(2001, 9, 9, 11, 46, 59));
    EXPECT_EQ(getstamp("AK.DAT", HostNames())->second, 58);
    // Setting takes an odd second without complaint, and 41 reads back as 40.
    ASSERT_TRUE(setstamp("AK.DAT", DosStamp{21, 9, 9, 11, 46, 41}, HostNames()));
    EXPECT_EQ(getstamp("AK.DAT", HostNames())->second, 40);
}

TEST(Stamp, FollowsTheLocalTimeZone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows reckons file times in the system's time zone, which TZ does not change";
#else
    TempDir dir(true);
    writebytes("AK.DAT", "");
    const std::time_t y2k = 946684800;  // 2000-01-01 00:00:00 UTC
    {
        // POSIX counts offsets westward, so JST-9 is nine hours ahead of UTC and midnight UTC
        // reads as 09:00.
        ScopedTimeZone tz("JST-9");
        setmtime("AK.DAT", y2k);
        EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{20, 1, 1, 9, 0, 0}));
        ASSERT_TRUE(setstamp("AK.DAT", DosStamp{20, 1, 1, 10, 30, 0}, HostNames()));
        // 10:30 is 90 minutes after the 09:00 that y2k stands for here, hence 5400 seconds.
        EXPECT_EQ(mtime("AK.DAT"), y2k + 5400);
    }
    {
        ScopedTimeZone tz("UTC0");
        // The file is untouched since the last block; the same instant, 10:30 in the old zone, is
        // 01:30 in UTC.
        EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{20, 1, 1, 1, 30, 0}));
    }
#endif
}

TEST(Stamp, SettingKeepsTheContents) {
    TempDir dir(true);
    writebytes("AK.DAT", "a\r\nb\r\n");
    ASSERT_TRUE(setstamp("AK.DAT", DosStamp{30, 6, 15, 12, 0, 0}, HostNames()));
    EXPECT_EQ(readbytes("AK.DAT"), "a\r\nb\r\n");
}

TEST(Stamp, WorksThroughADosPath) {
    TempDir dir(true);
    ASSERT_TRUE(test::makedir("mail"));
    writebytes("mail/ak.dat", "");
    const DosStamp s{25, 3, 4, 12, 6, 8};
    ASSERT_TRUE(setstamp("MAIL\\AK.DAT", s, HostNames()));
    EXPECT_EQ(getstamp("MAIL\\AK.DAT", HostNames()), s);
    // Reading by the host's own spelling shows that the DOS path reached the existing lower-case
    // file and did not make a second one.
    EXPECT_EQ(getstamp("mail/ak.dat", HostNames()), s);
}

TEST(Stamp, MissingFile) {
    TempDir dir(true);
    EXPECT_FALSE(getstamp("NONE.DAT", HostNames()));
    EXPECT_FALSE(setstamp("NONE.DAT", DosStamp{20, 1, 1, 12, 0, 0}, HostNames()));
    // A failed setstamp must not create the file as a side effect.
    EXPECT_FALSE(test::exists("NONE.DAT"));
}

TEST(Stamp, UnwritableFileKeepsItsStamp) {
    TempDir dir(true);
    test::Unprivileged user(dir);
    if (!user) GTEST_SKIP() << "root writes any file, and " << user.why();
    writebytes("AK.DAT", "");
    const std::time_t before = hosttime(2010, 5, 5, 12, 0, 0);
    setmtime("AK.DAT", before);
    ASSERT_TRUE(test::makereadonly("AK.DAT"));
    // The mode alone does not prove that writing is barred, so it is tried before setstamp is
    // expected to fail.
    if (test::writable("AK.DAT")) GTEST_SKIP() << "this user writes read-only files (the superuser)";
    EXPECT_FALSE(setstamp("AK.DAT", DosStamp{40, 1, 1, 12, 0, 0}, HostNames()));
    EXPECT_EQ(mtime("AK.DAT"), before);
}

TEST(Stamp, FieldsKeepOnlyTheBitsOfTheirPlace) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    // Minute 64 + 5 has six bits left: 5. Year 128 + 20 has seven: 20.
    ASSERT_TRUE(setstamp("AK.DAT", DosStamp{148, 6, 7, 12, 69, 0}, HostNames()));
    // Minute 69 is cut to its low bits, not carried: a carry would have given 13:09.
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{20, 6, 7, 12, 5, 0}));
}

// Month 0, the day before the 1st and minutes 60-63 are the C library's
// mktime carrying into the next field, on every host.
TEST(Stamp, FieldsOutOfTheCalendarCarryIntoTheNext) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    struct Case {
        DosStamp set, read;
    };
    // These values fit their bits, so they are carried, not cut. Day 0 of March 2000 is 29
    // February, as that is a leap year; 30 February 2001 is two days past the 28th, so 2 March.
    // Month 15 is March of the next year. Second 62 on New Year's Eve runs through every field, to
    // 00:00:02 on 1 January.
    const Case cases[] = {
        {{20, 0, 15, 12, 0, 0}, {19, 12, 15, 12, 0, 0}},
        {{20, 3, 0, 12, 0, 0}, {20, 2, 29, 12, 0, 0}},
        {{21, 2, 30, 12, 0, 0}, {21, 3, 2, 12, 0, 0}},
        {{20, 13, 1, 12, 0, 0}, {21, 1, 1, 12, 0, 0}},
        {{20, 15, 31, 12, 0, 0}, {21, 3, 31, 12, 0, 0}},
        {{20, 6, 7, 12, 61, 0}, {20, 6, 7, 13, 1, 0}},
        {{20, 6, 7, 25, 0, 0}, {20, 6, 8, 1, 0, 0}},
        {{20, 12, 31, 23, 59, 62}, {21, 1, 1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setstamp("AK.DAT", c.set, HostNames()));
        EXPECT_EQ(getstamp("AK.DAT", HostNames()), c.read) << c.set.year << "-" << c.set.month << "-" << c.set.day << " "
                                              << c.set.hour << ":" << c.set.minute << ":" << c.set.second;
    }
}

TEST(Stamp, HostTimesOutsideTheStampReadAsItsLimits) {
    TempDir dir(true);
    writebytes("AK.DAT", "");
    setmtime("AK.DAT", hosttime(1979, 12, 31, 12, 0, 0));
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{0, 1, 1, 0, 0, 0}));
    setmtime("AK.DAT", hosttime(2108, 1, 1, 12, 0, 0));
    // The year has seven bits, so 1980 + 127 = 2107 is the last one, and 58 is the last even
    // second of its last minute.
    EXPECT_EQ(getstamp("AK.DAT", HostNames()), (DosStamp{127, 12, 31, 23, 59, 58}));
}

}  // namespace
}  // namespace tavro::platform
