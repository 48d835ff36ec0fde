// Catalogue records, the name rules and the lookups the checks make.
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalogstore.h"
#include "platform/exit.h"
#include "support/catalogfixture.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

TEST(SplitRecords, WholeRecordsOnlyUnlessTheShortLastOneCounts) {
    EXPECT_EQ(splitrecords("abcdefgh", 3, false), (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(splitrecords("abcdefgh", 3, true), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(splitrecords("abcdef", 3, true), (std::vector<std::string>{"abc", "def"}));
    EXPECT_TRUE(splitrecords("", 3, true).empty());
}

TEST(RecordNumber, FixedColumnsAndOpenEndedFields) {
    const std::string rec = "NAME   12 -3+7  8\n";
    EXPECT_EQ(recordnumber(rec, 5, 4), 12);  // leading blanks skipped
    EXPECT_EQ(recordnumber(rec, 9, 3), -3);  // the width stops before "+7"
    EXPECT_EQ(recordnumber(rec, 9), -3);     // open-ended: up to the first non-digit
    EXPECT_EQ(recordnumber(rec, 12, 1), 0);  // a sign without digits
    EXPECT_EQ(recordnumber(rec, 14), 8);     // blanks skipped, line feed ends it
    EXPECT_EQ(recordnumber(rec, 40), 0);     // beyond the record
    EXPECT_EQ(recordnumber("70000", 0), 4464);  // low 16 bits
}

TEST(NameRules, CatalogueSide) {
    struct Case {
        std::string (*rule)(std::string_view);
        std::string record;
        std::string name;
    };
    const Case cases[] = {
        // MD: two-byte units up to a unit that starts with a blank or is "　".
        {unitname, "ＭＤ２            ", "ＭＤ２"},
        {unitname, "ＭＤ　２          ", "ＭＤ"},
        {unitname, "MD3               ", "MD3 "},  // the unit "3 " does not start with a blank
        {unitname, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR"},
        // Engine: bytes 0-9, or 2-9 behind a leading blank, blanks kept.
        {enginename, "エンジンＥ 900150800\n", "エンジンＥ"},
        {enginename, "ENG-A      900150800\n", "ENG-A     "},
        {enginename, "  ＥＮＧ２ 900150800\n", "ＥＮＧ２"},
        {enginename, " XＥＮ Ｇ  900150800\n", "ＥＮ Ｇ "},
        // Frame: double-byte characters from the start, at most 16 bytes.
        {framename, "フレームＸ     6000...", "フレームＸ"},
        {framename, "ＦＲＡＭＥＡＢＣＤ12", "ＦＲＡＭＥＡＢＣ"},
        {framename, "フレX-ム       6000", "フレ"},
        {framename, "XYZ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.record), c.name) << c.record;
}

TEST(NameRules, AkSide) {
    EXPECT_EQ(akenginename("エンジンＥ"), "エンジンＥ");
    EXPECT_EQ(akenginename("  ＥＮＧ２"), "ＥＮＧ２");
    EXPECT_EQ(akenginename(" X12"), "12");  // the second byte goes with the blank
    EXPECT_EQ(akenginename(" "), "");

    struct Case {
        std::string frame, name;
        bool variant;
    };
    const Case cases[] = {
        {"フレームＸ", "フレームＸ", false},
        {"フレームＸ／ＭＣ", "フレームＸ", true},
        {"フレーム／XY", "フレーム", true},    // whatever follows the mark
        {"フレ ームＸ", "フレ", false},         // the part before the blank
        {"A BC", "A BC", false},                // the unit "A " starts with A
        {"ABC", "ABC", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        FrameLookup lookup = akframename(c.frame);
        EXPECT_EQ(lookup.name, c.name) << c.frame;
        EXPECT_EQ(lookup.variant, c.variant) << c.frame;
    }
}

TEST(CatalogLookup, PrefixMatchesComeInFileOrder) {
    Catalog cat({"ABCD 1\n", "ABX  2\n", "ABC  3\n", "AB   4\n", "ZZ   5\n", "ABC  6\n"}, NameRule::prefix);
    EXPECT_EQ(cat.prefixmatches("ABC"), (std::vector<std::size_t>{0, 2, 5}));
    EXPECT_EQ(cat.firstprefix("ABC"), 0u);
    EXPECT_EQ(cat.firstprefix("AB "), 3u);
    // The name may reach past the name field into the figures.
    EXPECT_EQ(cat.prefixmatches("ABC  6"), (std::vector<std::size_t>{5}));
    EXPECT_EQ(cat.prefixmatches("").size(), 6u);
    EXPECT_TRUE(cat.prefixmatches("ABCDE").empty());
    EXPECT_FALSE(cat.firstprefix("Q"));
}

TEST(CatalogLookup, NamedRulesFindTheFirstRecordOfThatName) {
    Catalog cat({"ＭＤ２              1\n", "ＭＤ２３            2\n", "ＭＤ２              3\n"}, NameRule::unit);
    EXPECT_EQ(cat.firstnamed("ＭＤ２"), 0u);
    EXPECT_EQ(cat.firstnamed("ＭＤ２３"), 1u);
    EXPECT_FALSE(cat.firstnamed("ＭＤ"));  // exact names only
}

class CatalogFile : public testing::Test {
protected:
    test::TempDir dir{true};
    platform::BufferConsole con;
    RunContext ctx{con};
    void SetUp() override { ctx.set.wepdir = "DATA"; }
};

TEST_F(CatalogFile, PathGetsOneSeparator) {
    EXPECT_EQ(catalogpath("DATA", "MD.CAT"), "DATA\\MD.CAT");
    EXPECT_EQ(catalogpath("C:\\KEL\\", "MD.CAT"), "C:\\KEL\\MD.CAT");
    // "表" ends in the byte 0x5C but is no separator.
    EXPECT_EQ(catalogpath("表", "MD.CAT"), "表\\MD.CAT");
}

TEST_F(CatalogFile, CarriageReturnsDroppedAndCtrlZEnds) {
    std::string lf = test::comprecord("ＣＯＭ３", 3, 20, 1500) + test::comprecord("ＣＯＭ４", 4, 30, 1600);
    test::CatalogSet().add(test::Cat::comp, lf).write("DATA", true);
    test::writebytes("DATA/COMP.CAT", test::readbytes("DATA/COMP.CAT") + "\x1A" + test::comprecord("ＣＯＭ５", 5, 1, 1));
    const Catalog& cat = usecatalog(ctx, CatalogKind::comp);
    ASSERT_EQ(cat.size(), 2u);
    EXPECT_EQ(cat.record(0) + cat.record(1), lf);
}

TEST_F(CatalogFile, ReadOnceAndKeptForTheRun) {
    test::CatalogSet().add(test::Cat::turbo, test::turborecord("増幅器Ｔ", 20, 10, 90)).write("DATA");
    const Catalog& first = usecatalog(ctx, CatalogKind::turbo);
    ASSERT_EQ(first.size(), 1u);
    std::filesystem::remove("DATA/TURBO.CAT");
    EXPECT_EQ(&usecatalog(ctx, CatalogKind::turbo), &first);
    EXPECT_EQ(con.output(), "");
}

TEST_F(CatalogFile, MissingCatalogueEndsTheRun) {
    try {
        usecatalog(ctx, CatalogKind::sen);
        FAIL() << "no exit";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 256);
    }
    EXPECT_EQ(con.output(), "データが見つかりません。:DATA\\SEN.CAT \n");
}

}  // namespace
// Every record that starts with a name, against a search through them all:
// names shorter and longer than eight bytes, records that share their first
// eight, short records, bytes above 0x7F.
TEST(CatalogLookup, PrefixMatchesAgreeWithASearchThroughAll) {
    const std::string letters = std::string("AB ") + "\x82";
    std::vector<std::string> records;
    for (unsigned n = 0; n < 400; ++n) {
        std::string r;
        for (unsigned k = 0, v = n * 2654435761u; k < 1 + n % 12; ++k, v = v * 1103515245u + 12345u) {
            r += letters[(v >> 16) % letters.size()];
        }
        records.push_back(r);
    }
    const Catalog cat(records, NameRule::prefix);
    for (unsigned n = 0; n < 3000; ++n) {
        std::string name;
        for (unsigned k = 0, v = n * 40503u; k < n % 11; ++k, v = v * 1103515245u + 12345u) {
            name += letters[(v >> 16) % letters.size()];
        }
        std::vector<std::size_t> want;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].compare(0, name.size(), name) == 0 && records[i].size() >= name.size()) want.push_back(i);
        }
        ASSERT_EQ(cat.prefixmatches(name), want) << name;
        if (want.empty()) {
            ASSERT_FALSE(cat.firstprefix(name)) << name;
        } else {
            ASSERT_EQ(cat.firstprefix(name), want.front()) << name;
        }
    }
}

}  // namespace tavro
