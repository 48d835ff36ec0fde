/*
 * Checks sortlist, which sorts the lines of a list file by a byte range, writes them back under a
 * heading with place labels instead of their numbers, and shows the same lines on the console
 * after an empty line. Most tests build lines with listed, store them through the fixture's list,
 * run the sort and compare file and console with text put together by shown and label. Those
 * helpers repeat the expected layout on their own, so a change to the line format has to be made
 * in them too. sortkey and sortplaces, which give a mode's byte range and the resulting places,
 * are held against what sortlist writes.
 */
#include "listing/sortlist.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "support/unprivileged.h"
#include "text/cformat.h"

namespace tavro {
namespace {

// A line of the list file in the sorted form: `stamp` is "MMDDHHMM".
std::string listed(int number, const char* id, const char* stamp, long value,
                   const char* name = "NAME") {
    // With a number of up to two digits the ID starts at byte 3, the name at 12, the pilot at 28,
    // the note at 46, the stamp at 63 and the value at 72; each ／ takes two bytes. The byte ranges
    // given to sortlist below rest on these offsets.
    return text::cformat("%2d %-8s %-14s／%-16s／%-16s %s %5ld", number, id, name, "PILOT", "NOTE2",
                         stamp, value);
}

std::string listfile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return test::crlf(text);
}

// The shown form: the 60 bytes from byte 3, and for arrival order the value.
std::string shown(const std::string& label, const std::string& line, bool withvalue) {
    // Bytes 3 to 62 end just before the stamp, which is therefore never shown. The line must be a
    // full one with a number of at most two digits: the offsets are fixed, and substr throws when
    // a start lies past the end.
    std::string out = label + line.substr(3, 60);
    // The six bytes from 71 are the blank before the value and its first five characters, so
    // 123456 comes out as 12345.
    if (withvalue) out += " " + line.substr(71, 6) + "Cr.";
    return out + "\n";
}

// Places 1 to 9 are labelled with full-width digits, later ones with "%2d ".
std::string label(int place) {
    static const char* const fullwidth[] = {"１ ", "２ ", "３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ "};
    // Places count from 1; 0 would index before the table. A full-width digit and a blank take
    // three bytes, as "%2d " does, so the columns line up across place 9 and 10.
    return place <= 9 ? std::string(fullwidth[place - 1]) : text::cformat("%2d ", place);
}

class SortList : public testing::Test {
protected:
    test::TempDir dir{true};
    platform::BufferConsole con;

    void list(const std::vector<std::string>& lines) {
        test::writebytes("_TAVRO.LST", listfile(lines));
    }
    std::string written() { return test::readbytes("_TAVRO.LST"); }
};

// The key is the 8 bytes from 65, two past the start of the stamp: day, hour, minute, a blank and
// the value's first character. The month is left out, so 2 June comes before 30 May. AAAA shares
// its minute with BBBB and DDDD but has a '1' where their four-digit values have a blank, and goes
// last; those two tie and keep their listed order.
TEST_F(SortList, ArrivalOrderShowsValueAndKeepsEqualKeysInOrder) {
    const std::string a = listed(1, "AAAA", "05301200", 12345);  // same minute, value '1' > ' '
    const std::string b = listed(2, "BBBB", "05301200", 5000);
    const std::string c = listed(3, "CCCC", "06020900", 7000);  // 2nd of a later month
    const std::string d = listed(4, "DDDD", "05301200", 6000);
    list({a, b, c, d});
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), 0);
    const std::string body =
        "１ CCCC     NAME          ／PILOT           ／NOTE2               7000Cr.\n"
        "２ BBBB     NAME          ／PILOT           ／NOTE2               5000Cr.\n"
        "３ DDDD     NAME          ／PILOT           ／NOTE2               6000Cr.\n"
        "４ AAAA     NAME          ／PILOT           ／NOTE2              12345Cr.\n";
    EXPECT_EQ(written(), test::crlf("ソート：先着順\n" + body));
    EXPECT_EQ(con.output(), "\n" + body);
}

// The value column shows only the first five characters of the value.
TEST_F(SortList, ShownLineBytes) {
    list({listed(7, "ABCDEFGH", "01020304", 123456, "機体名")});
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), 0);
    EXPECT_EQ(con.output(),
              "\n１ ABCDEFGH 機体名        ／PILOT           ／NOTE2              12345Cr.\n");
}

TEST_F(SortList, ValueOrderComparesFirstFiveDigits) {
    const std::string big = listed(1, "BIG", "01010000", 99999);
    const std::string huge = listed(2, "HUGE", "01010000", 123456);
    const std::string small = listed(3, "SMALL", "01010000", 5000);
    const std::string mid = listed(4, "MID", "01010000", 70000);
    list({big, huge, small, mid});
    // The key is the blank at byte 71 and five characters of the value. 123456 counts as 12345 and
    // lands between 5000 and 70000; the smaller values sort right because they are padded with
    // blanks, which come before digits.
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 71, 6, SortMode::value), 0);
    const std::string body = shown("１ ", small, false) + shown("２ ", huge, false) +
                             shown("３ ", mid, false) + shown("４ ", big, false);
    EXPECT_EQ(written(), test::crlf("ソート：機体価値順\n" + body));
    EXPECT_EQ(con.output(), "\n" + body);
}

// The first byte of 機体 is above 0x7F. Compared as signed characters it would be negative and put
// the kanji ID first instead of last.
TEST_F(SortList, IdOrderComparesUnsignedBytes) {
    const std::string kanji = listed(1, "機体", "01010000", 1);
    const std::string upper = listed(2, "ZETA", "01010000", 1);
    const std::string digits = listed(3, "0123", "01010000", 1);
    const std::string alpha = listed(4, "ALPHA", "01010000", 1);
    list({kanji, upper, digits, alpha});
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), 0);
    const std::string body =
        "１ 0123     NAME          ／PILOT           ／NOTE2            \n"
        "２ ALPHA    NAME          ／PILOT           ／NOTE2            \n"
        "３ ZETA     NAME          ／PILOT           ／NOTE2            \n"
        "４ 機体     NAME          ／PILOT           ／NOTE2            \n";
    EXPECT_EQ(written(), test::crlf("ソート：ＩＤ順\n" + body));
}

// The places that sortplaces gives for each sort order are the places in
// which sortlist writes the lines; modes without a key leave the list alone.
TEST_F(SortList, PlacesOfEachOrderAreTheWrittenOnes) {
    // Chosen so that the three orders differ and each meets a tie: two lines share the ID ZETA,
    // two the value 5000, and 123456 ties with 12345 once cut to five characters.
    const std::vector<std::string> lines = {
        listed(1, "ZETA", "05301200", 12345), listed(2, "機体", "05301200", 5000),
        listed(3, "0123", "06020900", 123456), listed(4, "ALPHA", "05301200", 99999),
        listed(5, "ZETA", "05301159", 5000),
    };
    for (SortMode mode : {SortMode::arrival, SortMode::value, SortMode::id}) {
        const std::optional<SortKey> key = sortkey(mode);
        ASSERT_TRUE(key);
        list(lines);
        ASSERT_EQ(sortlist(con, "_TAVRO.LST", key->column, key->width, mode), 0);
        const std::vector<uint32_t> place = sortplaces(lines, *key);
        ASSERT_EQ(place.size(), lines.size());
        std::vector<std::string> byplace(lines.size());
        // sortplaces answers by line, not by place: place[i] is the zero-based place of line i.
        // For arrival order it is 3, 2, 0, 4, 1, so the third line comes first. An out-of-range
        // place makes at() throw, and a repeated one leaves an empty string on which shown throws.
        for (std::size_t i = 0; i < lines.size(); ++i) byplace.at(place[i]) = lines[i];
        std::string body;
        const bool arrival = mode == SortMode::arrival;
        for (std::size_t p = 0; p < byplace.size(); ++p) body += shown(label(static_cast<int>(p + 1)), byplace[p], arrival);
        const std::string heading = arrival ? "ソート：先着順\n"
                                    : mode == SortMode::value ? "ソート：機体価値順\n"
                                                              : "ソート：ＩＤ順\n";
        EXPECT_EQ(written(), test::crlf(heading + body)) << "mode " << int(mode);
    }
    // Values that stand for none of the three orders give an empty result, so a caller has to test
    // the key before using it.
    for (uint8_t mode : {0, 4, 255}) EXPECT_FALSE(sortkey(static_cast<SortMode>(mode))) << int(mode);
}

// From AK 100 on the number takes more columns and every later field moves
// right with it: such lines sort and show as the same lines with two-digit
// numbers do.
TEST_F(SortList, LongerNumbersMoveTheKeysWithThem) {
    const char* const ids[] = {"ZETA", "機体", "0123", "ALPHA", "ZETA"};
    const char* const stamps[] = {"05301200", "05301200", "06020900", "05301200", "05301159"};
    const long values[] = {12345, 5000, 123456, 99999, 5000};
    // Numbers of two to six digits move the later fields by 0 to 4 bytes. In the line numbered
    // 100000 the arrival key starts at byte 69 instead of 65.
    const int numbers[] = {99, 100, 1000, 12345, 100000};
    std::vector<std::string> two, longer;
    for (int i = 0; i < 5; ++i) {
        two.push_back(listed(i + 1, ids[i], stamps[i], values[i]));
        longer.push_back(listed(numbers[i], ids[i], stamps[i], values[i]));
    }
    for (SortMode mode : {SortMode::arrival, SortMode::value, SortMode::id}) {
        const std::optional<SortKey> key = sortkey(mode);
        ASSERT_TRUE(key);
        EXPECT_EQ(sortplaces(longer, *key), sortplaces(two, *key)) << int(mode);
        list(two);
        ASSERT_EQ(sortlist(con, "_TAVRO.LST", key->column, key->width, mode), 0);
        // Kept before the list file is overwritten with the longer lines. Both results can be
        // equal because the place labels replace the numbers.
        const std::string want = written();
        list(longer);
        ASSERT_EQ(sortlist(con, "_TAVRO.LST", key->column, key->width, mode), 0);
        EXPECT_EQ(written(), want) << int(mode);
    }
}

TEST_F(SortList, LabelsCountPlacesInTheSortedList) {
    // Listed in reverse ID order: ID12 first, ID01 last.
    std::vector<std::string> lines;
    for (int i = 12; i >= 1; --i) {
        lines.push_back(listed(13 - i, text::cformat("ID%02d", i).c_str(), "01010000", 1));
    }
    list(lines);
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), 0);
    std::string body;
    for (int p = 1; p <= 12; ++p) body += shown(label(p), lines[12 - p], false);
    EXPECT_EQ(con.output(), "\n" + body);
    EXPECT_EQ(body.substr(0, 9), "１ ID01  ");
    EXPECT_NE(body.find("\n９ ID09 "), std::string::npos);
    EXPECT_NE(body.find("\n10 ID10 "), std::string::npos);
    EXPECT_NE(body.find("\n11 ID11 "), std::string::npos);
}

// More lines than the program's table held, with many equal keys: the
// whole list is sorted and equal keys keep their listed order.
TEST_F(SortList, LongListIsSortedWholeAndStable) {
    // Spreads the lines over four days, 20 lines each. All have the same time and value, so within
    // a day the keys are equal and the rising IDs show whether the listed order was kept.
    auto day = [](int i) { return 4 - (i * 7) % 4; };  // 4, 1, 2, 3, 4, 1, ...
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i) {
        std::string stamp = text::cformat("01%02d0000", day(i));
        lines.push_back(listed(i + 1, text::cformat("ID%02d", i).c_str(), stamp.c_str(), 100));
    }
    list(lines);
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), 0);
    std::string expected = "ソート：先着順\n";
    int place = 0;
    for (int d = 1; d <= 4; ++d) {
        for (int i = 0; i < 80; ++i) {
            if (day(i) == d) expected += shown(label(++place), lines[i], true);
        }
    }
    ASSERT_EQ(place, 80);
    EXPECT_EQ(written(), test::crlf(expected));
}

TEST_F(SortList, ListOfManyPagesIsWrittenAndShownWhole) {
    // Some 150 KB of shown lines, in reverse order of their IDs.
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back(listed(i % 99 + 1, text::cformat("ID%04d", 1999 - i).c_str(), "01010000", 100));
    list(lines);
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), 0);
    std::string body;
    for (int place = 1; place <= 2000; ++place) body += shown(label(place), lines[static_cast<std::size_t>(2000 - place)], false);
    EXPECT_EQ(written(), test::crlf("ソート：ＩＤ順\n" + body));
    EXPECT_EQ(con.output(), "\n" + body);
}

TEST_F(SortList, ShortLineSortsAsIfPaddedWithZeros) {
    const std::string full = listed(1, "AB", "01010000", 1);  // key "AB" and six blanks
    list({full, " 2 AB"});
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), 0);
    // The short line's key is AB and six zero bytes, which sorts before AB and six blanks. It is
    // shown from byte 3 to its own end, without padding.
    EXPECT_EQ(con.output(), "\n１ AB\n" + shown("２ ", full, false));
}

TEST_F(SortList, ShortLineShowsWhatItHolds) {
    list({" 1 AB"});
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), 0);
    // The line ends long before the value column, yet the blank ahead of the value and the "Cr."
    // after it are still printed.
    EXPECT_EQ(con.output(), "\n１ AB Cr.\n");
}

TEST_F(SortList, LastLineWithoutLineEnd) {
    // The second line has no CR LF. It must still count as a line, and gets its line end when the
    // list is written back.
    test::writebytes("_TAVRO.LST", " 1 BB\r\n 2 AA");
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 2, SortMode::id), 0);
    EXPECT_EQ(written(), test::crlf("ソート：ＩＤ順\n１ AA\n２ BB\n"));
}

// However few shown lines are held at a time, the list comes out the same:
// each block of places is gathered by one more pass over the list.
class SortListInBlocks : public SortList, public testing::WithParamInterface<std::size_t> {};

TEST_P(SortListInBlocks, SameAsSortedWhole) {
    auto day = [](int i) { return 4 - (i * 7) % 4; };
    std::vector<std::string> lines;
    for (int i = 0; i < 23; ++i) {
        std::string stamp = text::cformat("01%02d0000", day(i));
        lines.push_back(listed(i + 1, text::cformat("ID%02d", i).c_str(), stamp.c_str(), 100 + i));
    }
    // Its five bytes end before the key at byte 65, so the key is all zero bytes and the line goes
    // from last to first.
    lines.push_back(" 1 AB");  // short: sorts first, shows what it holds
    list(lines);
    // The last argument is the number of shown lines held at a time; it may change the number of
    // passes, not the result.
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival, GetParam()), 0);
    std::string body = "１ AB Cr.\n";
    int place = 1;
    for (int d = 1; d <= 4; ++d) {
        for (int i = 0; i < 23; ++i) {
            // The short line has place 1, so the count goes on from 2.
            if (day(i) == d) body += shown(label(++place), lines[static_cast<std::size_t>(i)], true);
        }
    }
    EXPECT_EQ(written(), test::crlf("ソート：先着順\n" + body));
    EXPECT_EQ(con.output(), "\n" + body);
}

// The list has 24 lines: 23, 24 and 25 try a block one too small, an exact fit and one with room
// left, while 1 needs a pass for each line. 0 must finish as well and give the same list.
INSTANTIATE_TEST_SUITE_P(BlockLines, SortListInBlocks, testing::Values(0, 1, 2, 5, 23, 24, 25, 1000),
                         [](const auto& info) { return "Of" + std::to_string(info.param) + "Lines"; });

// The shown text ends at a zero byte in the line, as formatted text does,
// and the sort leaves nothing beside the list.
TEST_F(SortList, ZeroByteEndsTheShownLine) {
    std::string line = listed(1, "AB", "01010000", 1);
    // The ID begins at byte 3, so five bytes, AB and three blanks, remain before the zero. What
    // would follow them, the value and "Cr." included, is dropped.
    line[8] = '\0';
    test::writebytes("_TAVRO.LST", test::crlf(line + "\n"));
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), 0);
    EXPECT_EQ(con.output(), "\n１ AB   \n");
    EXPECT_EQ(written(), test::crlf("ソート：先着順\n１ AB   \n"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"_TAVRO.LST"});
}

TEST_F(SortList, EmptyListGetsItsHeading) {
    test::writebytes("_TAVRO.LST", "");
    ASSERT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), 0);
    EXPECT_EQ(written(), test::crlf("ソート：ＩＤ順\n"));
    // The heading goes to the file alone; the console gets the empty line that stands before any
    // shown list.
    EXPECT_EQ(con.output(), "\n");
}

// A list that cannot be read or rewritten is left as it was, and nothing
// is shown.
TEST_F(SortList, UnreadableListPrintsNothing) {
    // A folder of that name cannot be read as a list, whoever runs the test. The console must lack
    // even the empty line that opens a shown list.
    ASSERT_TRUE(test::makedir("_TAVRO.LST"));
    EXPECT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), -1);
    EXPECT_EQ(con.output(), "");
}

TEST_F(SortList, UnwritableListIsKeptAndPrintsNothing) {
    test::Unprivileged user(dir);
    if (!user) GTEST_SKIP() << "root writes any file, and " << user.why();
    // Listed with BB before AA, so that a sort written back would change the text by its order as
    // well as by its heading.
    const std::string text = listfile({listed(2, "BB", "01010000", 1), listed(1, "AA", "01010000", 1)});
    test::writebytes("_TAVRO.LST", text);
    ASSERT_TRUE(test::makereadonly("_TAVRO.LST"));
    // Permission bits do not bind the superuser, for whom the sort would succeed; the test is
    // skipped when the file can be written in spite of them.
    if (test::writable("_TAVRO.LST")) GTEST_SKIP() << "this user writes read-only files (the superuser)";
    EXPECT_EQ(sortlist(con, "_TAVRO.LST", 3, 8, SortMode::id), -1);
    EXPECT_EQ(con.output(), "");
    EXPECT_EQ(written(), text);
}

TEST_F(SortList, MissingListFilePrintsNothing) {
    EXPECT_EQ(sortlist(con, "_TAVRO.LST", 65, 8, SortMode::arrival), -1);
    EXPECT_EQ(con.output(), "");
    // A failed sort must not leave a new, empty list behind.
    EXPECT_FALSE(test::exists("_TAVRO.LST"));
}

}  // namespace
}  // namespace tavro
