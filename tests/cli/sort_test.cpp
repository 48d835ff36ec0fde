// The sorted list as a user sees it: the three orders, their headings and
// labels, the console echo and the rewritten list file.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"

namespace tavro::test {
namespace {

class SortedList : public ::testing::Test {
protected:
    TempDir dir;

    void ak(const std::string& file, const std::string& value, const std::string& note2, int month, int day,
            int hour, int minute) {
        writebytes(dir.file(file), AkFixture().set(field::value, value).set(field::note2, note2).bytes());
        setmtime(dir.file(file), 2026, month, day, hour, minute);
    }
    void fouraks() {
        ak("ALPHA.DAT", "9800", "予選Ａ組", 11, 1, 21, 40);
        ak("BRAVO.DAT", "9900", "予選Ｂ組", 11, 1, 21, 40);   // same minute as ALPHA
        ak("KAPPA.DAT", "15200", "シード", 11, 2, 9, 15);
        ak("MIKE.DAT", "123456", "", 10, 30, 7, 5);          // the month before, but day 30
    }
    // The 60 bytes that a sorted listing shows of an AK.
    static std::string text(const std::string& id, const std::string& note2) {
        return col(id, 8) + " " + col("ブレイド", 14) + "／" + col("ケイ", 16) + "／" + col(note2, 16) + " ";
    }
};

TEST_F(SortedList, ByArrivalIsTheDefault) {
    fouraks();
    TavroRun run = runtavro(dir.path(), {"*.dat"});
    // Day, hour and minute decide; equal keys keep the order they were listed
    // in; the month is no part of the key.
    std::string lines = "１ " + text("ALPHA", "予選Ａ組") + "   9800Cr.\n" +
                        "２ " + text("BRAVO", "予選Ｂ組") + "   9900Cr.\n" +
                        "３ " + text("KAPPA", "シード") + "  15200Cr.\n" +
                        "４ " + text("MIKE", "") + "  12345Cr.\n";
    EXPECT_EQ(run.out, "....\n" + lines + kNoAbnormality);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + lines));
}

TEST_F(SortedList, ByArrivalTheKeyEndsWithTheValuesFirstColumn) {
    // Same minute: the key's last byte is the first of the value's five
    // columns, blank for 9800 and "1" for 10000, so B comes first.
    ak("A.DAT", "10000", "", 11, 1, 21, 40);
    ak("B.DAT", "9800", "", 11, 1, 21, 40);
    TavroRun run = runtavro(dir.path(), {"-S1"});
    std::string lines = "１ " + text("B", "") + "   9800Cr.\n" + "２ " + text("A", "") + "  10000Cr.\n";
    EXPECT_EQ(run.out, "..\n" + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + lines));
}

TEST_F(SortedList, ByValueComparesTheFirstFiveCharacters) {
    fouraks();
    TavroRun run = runtavro(dir.path(), {"-S2"});
    std::string lines = "１ " + text("ALPHA", "予選Ａ組") + "\n" +
                        "２ " + text("BRAVO", "予選Ｂ組") + "\n" +
                        "３ " + text("MIKE", "") + "\n" +  // 123456 is compared as 12345
                        "４ " + text("KAPPA", "シード") + "\n";
    EXPECT_EQ(run.out, "....\n" + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：機体価値順\n" + lines));
}

TEST_F(SortedList, ByIdAndTheLabelsFromTen) {
    // The directory search puts K-9.DAT before K.DAT; as IDs, "K" and its
    // blanks come first. Eleven AKs reach the two-digit labels.
    ak("K-9.DAT", "1000", "", 1, 1, 0, 0);
    ak("K.DAT", "1000", "", 1, 1, 0, 0);
    for (char c = 'A'; c <= 'I'; ++c) ak(std::string("L") + c + ".DAT", "1000", "", 1, 1, 0, 0);
    TavroRun run = runtavro(dir.path(), {"-S3"});
    std::string lines = "１ " + text("K", "") + "\n" + "２ " + text("K-9", "") + "\n";
    const char* labels[] = {"３ ", "４ ", "５ ", "６ ", "７ ", "８ ", "９ ", "10 ", "11 "};
    for (int i = 0; i < 9; ++i) lines += labels[i] + text(std::string("L") + char('A' + i), "") + "\n";
    EXPECT_EQ(run.out, "..........." + std::string("\n") + lines + kNoAbnormality);
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：ＩＤ順\n" + lines));
}

TEST_F(SortedList, NothingIsSortedWhenNoAkPassed) {
    writebytes(dir.file("GHOST.DAT"), AkFixture().set(field::value, "0").set(field::money, "0").bytes());
    // Weapon data without records, so that -CHK lists nothing.
    ASSERT_TRUE(test::makedir(dir.file("DATA")));
    writebytes(dir.file("DATA/WEPON.DAT"), "");
    writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    TavroRun run = runtavro(dir.path(), {"-CHK", "-WDATA"});
    EXPECT_EQ(run.out, ".\n当該データがありません。\n");
    EXPECT_FALSE(exists(dir.file("_TAVRO.LST")));
}

}  // namespace
}  // namespace tavro::test
