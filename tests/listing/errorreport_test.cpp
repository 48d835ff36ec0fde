/*
 * Checks how reportfinding appends one finding to an error report on disk and tells a run observer
 * of it. The tests pass a zero-based entry number, an AkData record and a detail text, then
 * compare the report's exact bytes, the record and what Heard collected with the expected ones.
 * The record is changed as well as read: a finding that gets written fills in an empty parent
 * text, one that fails leaves it alone.
 */
#include "listing/errorreport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

namespace tavro {
namespace {

// What the run's observer hears of the entries.
struct Heard : RunObserver {
    struct Entry {
        int number;
        std::string listline, detail;
        bool written;
    };
    std::vector<Entry> entries;
    void finding(int number, std::string_view line, std::string_view detail, bool written) override {
        // Copies both views into strings of its own, as the caller's text may be gone once the
        // call returns.
        entries.push_back({number, std::string(line), std::string(detail), written});
    }
};

class ReportFinding : public testing::Test {
protected:
    test::TempDir dir{true};
    AkData ak;
    Heard heard;
    void SetUp() override {
        ak.id = "ABCDEFGH";
        ak.name = "機体";
        ak.pilot = "パイロット";
        ak.note = "メモ";
        ak.parentext = "PARENT";
    }
};

TEST_F(ReportFinding, WritesListLineThenDetailWithCrLf) {
    // The detail is plain text, not a format: its %d must reach the report as typed, while each LF
    // becomes CR LF.
    ASSERT_TRUE(reportfinding("_TAVRO.ERR", 0, ak, "AKDATA  :%d\n重量 100\n", &heard));
    EXPECT_EQ(test::readbytes("_TAVRO.ERR"),
              " 1 ABCDEFGH 機体      ／パイロット ( PARENT   ) メモ         \r\n"
              "AKDATA  :%d\r\n重量 100\r\n");
}

TEST_F(ReportFinding, AppendsEntriesInOrder) {
    ASSERT_TRUE(reportfinding("_TAVRO.ERR", 0, ak, "first\n", &heard));
    ak.id = "OTHER";
    ASSERT_TRUE(reportfinding("_TAVRO.ERR", 1, ak, "second\n", &heard));
    EXPECT_EQ(test::readbytes("_TAVRO.ERR"),
              " 1 ABCDEFGH 機体      ／パイロット ( PARENT   ) メモ         \r\nfirst\r\n"
              " 2 OTHER    機体      ／パイロット ( PARENT   ) メモ         \r\nsecond\r\n");
    // The observer hears each entry as the report has it, without CR.
    ASSERT_EQ(heard.entries.size(), 2u);
    // The observer gets the zero-based number that was passed in, 1, while the list line prints it
    // counted from one, as 2.
    EXPECT_EQ(heard.entries[1].number, 1);
    EXPECT_EQ(heard.entries[1].listline, " 2 OTHER    機体      ／パイロット ( PARENT   ) メモ         ");
    EXPECT_EQ(heard.entries[1].detail, "second\n");
    EXPECT_TRUE(heard.entries[1].written);
}

TEST_F(ReportFinding, EmptyParentTextIsKeptAsHyphens) {
    ak.parentext.clear();
    ASSERT_TRUE(reportfinding("_TAVRO.ERR", 0, ak, "x\n", &heard));
    EXPECT_EQ(ak.parentext, "--------");
    EXPECT_NE(test::readbytes("_TAVRO.ERR").find("( -------- )"), std::string::npos);
}

TEST_F(ReportFinding, ReportThatCannotBeOpenedGivesMinusOne) {
    // A folder in the report's place makes opening it for writing fail with EISDIR, for root too,
    // whom permission bits would not stop.
    ASSERT_TRUE(test::makedir("_TAVRO.ERR"));
    ak.parentext.clear();
    const platform::Expected<platform::Done> written = reportfinding("_TAVRO.ERR", 0, ak, "x\n", &heard);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().file, "_TAVRO.ERR");
    EXPECT_EQ(written.failure().why, EISDIR);
    // Nothing was written, so the record is left as it was; the observer
    // still hears of the finding, as one that was not written.
    EXPECT_EQ(ak.parentext, "");
    ASSERT_EQ(heard.entries.size(), 1u);
    EXPECT_EQ(heard.entries[0].detail, "x\n");
    EXPECT_FALSE(heard.entries[0].written);
}

}  // namespace
}  // namespace tavro
