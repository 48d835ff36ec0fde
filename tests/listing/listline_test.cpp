/*
 * Pins down, byte for byte, how the fixed-width lines of the listings are built. A table of cases
 * covers fitcolumn, which fits one text into a column, and the other tests cover the two line
 * builders: listline, which shows the parent text, and sortedline, which shows a file's stamp and
 * a value. Widths count Shift-JIS bytes, so a full-width character takes two. The offsets checked
 * for sortedline are those by which a sort of such lines finds its key.
 */
#include "listing/listline.h"

#include <gtest/gtest.h>

#include <string>

#include "support/filetime.h"
#include "support/paramname.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

// One row of the fitting table; `what` labels the case and is printed when it fails.
struct FitCase {
    const char* what;
    std::string text;
    std::size_t width;
    BlankRule blankrule;
    std::string fitted;
};

class FitColumn : public testing::TestWithParam<FitCase> {};

// Text longer than the width is narrowed first and cut only if it is still too long: ＡＢＣＤＥＦ takes
// 12 bytes for a width of 10 and becomes ABCDEF, while ＡＢＣＤＥ fills exactly 10 and stays
// full-width. Where such text fills the column, the blank rule turns a last byte of lead value
// into a blank, even when it is the trail byte of a whole character, as with 亜, whose 0x88 then
// stands alone.
TEST_P(FitColumn, FitsTheText) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitcolumn(c.text, c.width, c.blankrule), c.fitted) << c.what;
}

// 院 is 0x89 0x40 (second byte an ordinary trail byte); 亜 is 0x88 0x9F, whose
// second byte has a lead-byte value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitColumn,
    testing::Values(
        FitCase{"short full-width text unchanged", "ＡＢＣ", 10, BlankRule::on, "ＡＢＣ"},
        FitCase{"exactly the width, not narrowed", "ＡＢＣＤＥ", 10, BlankRule::on, "ＡＢＣＤＥ"},
        FitCase{"too long: narrowed to six letters", "ＡＢＣＤＥＦ", 10, BlankRule::on, "ABCDEF"},
        FitCase{"six kanji cut to five", "院院院院院院", 10, BlankRule::on, "院院院院院"},
        FitCase{"tenth byte with a lead value becomes a blank", "院院院院亜院", 10, BlankRule::on,
                "院院院院\x88 "},
        FitCase{"without the rule the byte stays", "院院院院亜院", 10, BlankRule::off, "院院院院亜"},
        FitCase{"cut in the middle of a kanji", "ABCDEFGHI院", 10, BlankRule::on, "ABCDEFGHI "},
        FitCase{"half a kanji kept without the rule", "ABCDEFGHI院", 10, BlankRule::off, "ABCDEFGHI\x89"},
        FitCase{"narrowed text that fits is not cut", "ＡＢＣＤＥ亜", 10, BlankRule::on, "ABCDE亜"},
        // 亜 is 0x88 0x9F: when the narrowed text fills the column exactly, the
        // last byte's lead-byte value still counts.
        FitCase{"narrowed text that fills the column", "ＡＢＣＤＥＦＧＨ亜", 10, BlankRule::on, "ABCDEFGH\x88 "},
        FitCase{"kana narrowed with voicing marks", "パイロットです", 8, BlankRule::off,
                "\xCA\xDF\xB2\xDB\xAF\xC4\xC3\xDE"},
        FitCase{"empty text", "", 8, BlankRule::on, ""}),
    tavro::test::bylabel(&FitCase::what));

TEST(ListLine, FormatsTheColumns) {
    std::string parentext = "PARENT";
    EXPECT_EQ(listline(0, "ABCDEFGH", "機体", "パイロット", "メモ", parentext),
              " 1 ABCDEFGH 機体      ／パイロット ( PARENT   ) メモ         ");
    EXPECT_EQ(parentext, "PARENT");
}

TEST(ListLine, CutsLongColumns) {
    std::string parentext = "P";
    // ID 16 bytes -> 8; name narrowed; pilot cut inside a kanji; note narrowed and cut.
    EXPECT_EQ(listline(4, "ABCDEFGHIJKLMNOP", "ＡＢＣＤＥＦ", "ABCDEFGHI院",
                       "ＮＯＴＥＮＯＴＥＮＯＴＥＸ", parentext),
              " 5 ABCDEFGH ABCDEF    ／ABCDEFGHI  ( P        ) NOTENOTENOTE ");
}

TEST(ListLine, EmptyParentTextBecomesHyphensAndStays) {
    std::string parentext;
    std::string line = listline(2, "ID", "N", "P", "", parentext);
    EXPECT_EQ(line, " 3 ID       N         ／P          ( -------- )              ");
    EXPECT_EQ(parentext, "--------");
    // The argument now holds the hyphens stored by the first call, and they must give the same
    // line as the empty text did.
    EXPECT_EQ(listline(2, "ID", "N", "P", "", parentext), line);
}

TEST(ListLine, ThreeDigitNumberShiftsTheColumns) {
    std::string parentext = "X";
    std::string ninetynine = listline(98, "ABCDEFGH", "N", "P", "M", parentext);
    std::string hundred = listline(99, "ABCDEFGH", "N", "P", "M", parentext);
    EXPECT_EQ(ninetynine.substr(0, 3), "99 ");
    // Number 100 takes three columns instead of two, so everything from byte 2 on moves one to the
    // right and the ID starts at byte 4 instead of 3.
    EXPECT_EQ(hundred, "100" + ninetynine.substr(2));
    EXPECT_EQ(hundred.substr(4, 8), "ABCDEFGH");
}

class SortedLine : public testing::Test {
protected:
    test::TempDir dir{true};
    // The stamp is printed as month, day, hour and minute, so this time reads 03050709; the year
    // and the 30 seconds do not show.
    void SetUp() override {
        test::writebytes("AK.DAT", "x");
        test::setmtime("AK.DAT", 2024, 3, 5, 7, 9, 30);
    }
};

TEST_F(SortedLine, FormatsTheColumns) {
    EXPECT_EQ(sortedline(0, platform::getstamp("AK.DAT", platform::HostNames()), "ABCDEFGH", "機体名", "パイロット", "ノート", 12345),
              " 1 ABCDEFGH 機体名        ／パイロット      ／ノート           03050709 12345");
}

TEST_F(SortedLine, ColumnsSitAtTheirByteOffsets) {
    std::string line = sortedline(11, platform::getstamp("AK.DAT", platform::HostNames()), "ID", "NAME", "PILOT", "NOTE2", 777);
    // 77 bytes are 71 up to the end of the stamp, one blank and a value padded to five. A change
    // to any width before the stamp moves the sort keys taken from these lines.
    ASSERT_EQ(line.size(), 77u);
    EXPECT_EQ(line.substr(0, 3), "12 ");
    EXPECT_EQ(line.substr(3, 9), "ID       ");
    EXPECT_EQ(line.substr(12, 14), "NAME          ");
    EXPECT_EQ(line.substr(26, 2), "／");
    EXPECT_EQ(line.substr(28, 16), "PILOT           ");
    EXPECT_EQ(line.substr(44, 2), "／");
    EXPECT_EQ(line.substr(46, 17), "NOTE2            ");
    EXPECT_EQ(line.substr(63, 8), "03050709");
    EXPECT_EQ(line.substr(71), "   777");
}

TEST_F(SortedLine, CutsLongColumnsWithTheirRules) {
    // Name: no blank rule, so half a kanji stays; pilot and note: blank rule.
    std::string line = sortedline(0, platform::getstamp("AK.DAT", platform::HostNames()), "ID", "ABCDEFGHIJKLM院", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ院",
                                  "院院院院院院院亜院", 1);
    // The name's 15 bytes are cut to 14, which leaves the lead byte of 院. The pilot narrows from
    // 32 bytes to 17, and its 16th, again that lead byte, becomes a blank. In the note the 16th
    // byte is the trail byte of 亜, blanked for its value.
    ASSERT_EQ(line.size(), 77u);
    EXPECT_EQ(line.substr(12, 14), "ABCDEFGHIJKLM\x89");
    EXPECT_EQ(line.substr(28, 16), "ABCDEFGHIJKLMNO ");
    EXPECT_EQ(line.substr(46, 16), "院院院院院院院\x88 ");
}

TEST_F(SortedLine, EightDigitValueMakesAnEightyByteLine) {
    std::string line = sortedline(0, platform::getstamp("AK.DAT", platform::HostNames()), "ID", "N", "P", "M", 12345678);
    // Five is the least width of the value, not a limit: eight digits are printed whole, and the
    // line grows from 77 to 80 bytes.
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(71), " 12345678");
}

TEST_F(SortedLine, StampOfAMissingFileIsZeros) {
    std::string line = sortedline(0, platform::getstamp("NONE.DAT", platform::HostNames()), "ID", "N", "P", "M", 5);
    // Byte 62 is the blank between note and stamp; the zeros keep the stamp's eight columns, so
    // the value stays in its place.
    EXPECT_EQ(line.substr(62), " 00000000     5");
}

TEST_F(SortedLine, StampFieldsFollowTheFile) {
    // Replaces the time set by SetUp; the seconds are dropped, not rounded, or 23:59:30 would run
    // over into the next day.
    test::setmtime("AK.DAT", 2023, 12, 31, 23, 59, 30);
    EXPECT_EQ(sortedline(0, platform::getstamp("AK.DAT", platform::HostNames()), "ID", "N", "P", "M", 0).substr(63, 8), "12312359");
}

}  // namespace
}  // namespace tavro
