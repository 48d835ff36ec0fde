#include "listing/errorreport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/tempdir.h"

namespace tavro {
namespace {

class ReportFinding : public testing::Test {
protected:
    test::TempDir dir{true};
    AkData ak;
    void SetUp() override {
        ak.id = "ABCDEFGH";
        ak.name = "機体";
        ak.pilot = "パイロット";
        ak.note = "メモ";
        ak.parentext = "PARENT";
    }
};

TEST_F(ReportFinding, WritesListLineThenDetailWithCrLf) {
    ASSERT_EQ(reportfinding("_TAVRO.ERR", 0, ak, "AKDATA  :%d\n重量 100\n"), 0);
    EXPECT_EQ(test::readbytes("_TAVRO.ERR"),
              " 1 ABCDEFGH 機体      ／パイロット ( PARENT   ) メモ         \r\n"
              "AKDATA  :%d\r\n重量 100\r\n");
}

TEST_F(ReportFinding, AppendsEntriesInOrder) {
    ASSERT_EQ(reportfinding("_TAVRO.ERR", 0, ak, "first\n"), 0);
    ak.id = "OTHER";
    ASSERT_EQ(reportfinding("_TAVRO.ERR", 1, ak, "second\n"), 0);
    EXPECT_EQ(test::readbytes("_TAVRO.ERR"),
              " 1 ABCDEFGH 機体      ／パイロット ( PARENT   ) メモ         \r\nfirst\r\n"
              " 2 OTHER    機体      ／パイロット ( PARENT   ) メモ         \r\nsecond\r\n");
}

TEST_F(ReportFinding, EmptyParentTextIsKeptAsHyphens) {
    ak.parentext.clear();
    ASSERT_EQ(reportfinding("_TAVRO.ERR", 0, ak, "x\n"), 0);
    EXPECT_EQ(ak.parentext, "--------");
    EXPECT_NE(test::readbytes("_TAVRO.ERR").find("( -------- )"), std::string::npos);
}

TEST_F(ReportFinding, ReportThatCannotBeOpenedGivesMinusOne) {
    ASSERT_TRUE(test::makedir("_TAVRO.ERR"));
    ak.parentext.clear();
    EXPECT_EQ(reportfinding("_TAVRO.ERR", 0, ak, "x\n"), -1);
    // Nothing was written, so the record is left as it was.
    EXPECT_EQ(ak.parentext, "");
}

}  // namespace
}  // namespace tavro
