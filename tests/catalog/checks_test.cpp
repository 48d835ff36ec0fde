// The parts and frame catalogue checks on an AK in memory: findings written to
// the error report byte for byte, and the running totals.
#include "catalog/checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/exit.h"
#include "support/akdatafixture.h"
#include "support/catalogfixture.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

using test::Cat;
using Check = int (*)(RunContext&, int);
using Change = std::function<void(AkData&)>;

// Pads with blanks to a width in bytes, as the report's columns are counted: "ＣＯＭ３" is eight
// bytes, so a width of 14 adds six blanks. Text that is already wide enough is kept whole, not
// cut.
std::string col(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Holds one AK, the part figures it is built from and the catalogues to compare it with. Members
// are built in the order declared, so con has to stay before ctx, which is built from it.
class Checks : public testing::Test {
protected:
    test::TempDir dir{true};
    platform::BufferConsole con;
    RunContext ctx{con};
    test::AkParts parts;
    test::CatalogSet cats;

    // Leaves the catalogues unwritten, so that each test decides which exist and what they hold.
    // The note is set because the finding for absent armour ends with it.
    void SetUp() override {
        ctx.set.wepdir = "DATA";
        ctx.files.errfile = "_TAVRO.ERR";
        test::plainakdata(ctx.ak);
        ctx.ak.note3 = "NOTE3";
        test::setparts(ctx.ak, parts);
    }
    // Takes the figures from `parts` as they are at the call, so a test that wants other catalogue
    // figures changes `parts` first. The AK got its copy in SetUp and does not follow.
    void writecatalogs() { cats.addparts(parts).write("DATA"); }
    // One case afresh: no error report yet, and the AK's parts as the
    // catalogues state them, then `change`.
    void fresh(const Change& change) {
        // The checks add to an existing report, so without this the entries of earlier cases would
        // be compared as well. The running totals and the catalogues already read are left as they
        // are.
        std::filesystem::remove("_TAVRO.ERR");
        test::setparts(ctx.ak, parts);
        change(ctx.ak);
    }
    // The error report as entries of the plain AK as number 1 with these
    // details.
    std::string entries(std::initializer_list<std::string> details) {
        std::string out;
        for (const std::string& d : details) out += test::plainakentry(d);
        return out;
    }
    std::string report() { return test::readbytes("_TAVRO.ERR"); }
    // The totals run on from check to check, so the expected values cover everything since the
    // test last set them.
    void expecttotals(int weight, int price) {
        EXPECT_EQ(ctx.sumweight, weight);
        EXPECT_EQ(ctx.sumprice, price);
    }
};

// The checks share one signature and result: 0 when the part passes, 1 for a finding, -1 when the
// report could not be opened.
const Check kAllChecks[] = {check_comp, check_md,    check_armer, check_engin, check_esc,
                            check_mf,   check_mover, check_sen,   check_turbo};

TEST_F(Checks, AgreeingPartsAddTheirFiguresAndWriteNothing) {
    writecatalogs();
    for (Check check : kAllChecks) EXPECT_EQ(check(ctx, 0), 0);
    EXPECT_FALSE(test::exists("_TAVRO.ERR"));
    expecttotals(parts.sumweight(), parts.sumprice());
    // Weight: 20 COM, 120 armour, 150 engine, 30 escape device, 400 frame, 40 mover, 10 sensor and
    // 10 turbo make 780. The MD adds only a price. Armour counts per point: 60 points at weight 2
    // and price 5 give 120 and 300.
    EXPECT_EQ(parts.sumweight(), 780);
    EXPECT_EQ(parts.sumprice(), 12790);
}

TEST_F(Checks, OneMismatchPerCatalogue) {
    writecatalogs();
    struct Case {
        Check check;
        Change change;
        std::string detail;
    };
    // Each change touches the AK alone, so the catalogue keeps the old figure. The entries show
    // the AK's figures. The escape entry puts the catalogue's modifier in front, 10 against the
    // AK's 11, and the frame entry repeats the whole block for the catalogue.
    const Case cases[] = {
        {check_comp, [](AkData& a) { a.comprice = 1501; },
         "AKDATA : " + col("ＣＯＭ３", 14) + " :価格 1501 :重量   20 :レベル  3\n"},
        {check_md, [](AkData& a) { a.mdattack = 6; },
         "AKDATA : " + col("ＭＤ２", 18) + " :価格 2000 :レベル  2 :攻撃修正  6 :防御修正  3\n"},
        {check_armer, [](AkData& a) { a.armourweight = 3; },
         "AKDATA : " + col("装甲Ａ", 30) + " :価格    5 :重量    3\n"},
        {check_engin, [](AkData& a) { a.engoutput = 901; },
         "AKDATA : エンジンＥ :価格  800 :重量  150 :出力  901\n"},
        {check_esc, [](AkData& a) { a.escmod = 11; },
         " :脱出修正 10 \nAKDATA : " + col("脱出装置Ｓ", 18) + " :価格  500 :重量   30 :脱出修正 11 \n"},
        {check_mover, [](AkData& a) { a.movmove = 3; },
         "AKDATA : " + col("補助移動Ｍ", 22) + " : 価格  900 : 重量   40\n        攻撃修正  1 : 防御修正  2 : 移動力  3\n"},
        {check_sen, [](AkData& a) { a.senprice = 701; },
         "AKDATA : " + col("センサーＳ", 22) + " :価格  701 :重量   10 :攻撃修正  5 :防御修正  2\n"},
        {check_turbo, [](AkData& a) { a.turboeff = 21; },
         "AKDATA : " + col("増幅器Ｔ", 22) + " :価格   90 :重量   10 :効率 21\n"},
        {check_mf, [](AkData& a) { a.durability[2] = 31; },
         "AKDATA : " + col("フレームＸ", 20) + " :価格 6000 :重量  400 :レベル  3 :防御修正  10 \n"
         "        耐久値 頭: 40 腕: 30  31 胴: 60 脚: 50  50\n"
         "CATALOG: " + col("フレームＸ", 20) + " :価格 6000 :重量  400 :レベル  3 :防御修正  10 \n"
         "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"},
    };
    for (const Case& c : cases) {
        fresh(c.change);
        // fresh() leaves the totals alone, so they are cleared here for the check below that
        // nothing was added.
        ctx.sumweight = 0;
        ctx.sumprice = 0;
        EXPECT_EQ(c.check(ctx, 0), 1) << c.detail;
        EXPECT_EQ(report(), entries({c.detail}));
        expecttotals(0, 0);  // a part that disagrees adds nothing
    }
}

TEST_F(Checks, NameThatNoRecordMatches) {
    writecatalogs();
    struct Case {
        Check check;
        Change change;
        std::string shown;
    };
    // Most of these catalogues are searched by the beginning of the record, so a name also fails
    // when it is longer than the record's, as with the added "2". A finding of this kind shows the
    // name and no figures.
    const Case cases[] = {
        {check_comp, [](AkData& a) { a.com = "ＣＯＭ９"; }, "ＣＯＭ９"},
        // The MD and engine names must be equal, not just begin the record.
        {check_md, [](AkData& a) { a.md = "ＭＤ"; }, "ＭＤ"},
        {check_engin, [](AkData& a) { a.engine = "エンジン"; }, "エンジン"},
        // An engine name of more than 10 bytes can never match.
        {check_engin, [](AkData& a) { a.engine = "エンジンＥ1"; }, "エンジンＥ1"},
        // An engine name behind a blank is shown as it was compared.
        {check_engin, [](AkData& a) { a.engine = " Xエンジン"; }, "エンジン"},
        {check_armer, [](AkData& a) { a.armourname = "装甲Ｂ"; }, "装甲Ｂ"},
        {check_esc, [](AkData& a) { a.escape = "脱出装置Ｓ2"; }, "脱出装置Ｓ2"},
        {check_mover, [](AkData& a) { a.mover = "補助移動Ｍ2"; }, "補助移動Ｍ2"},
        {check_sen, [](AkData& a) { a.sensor = "センサーＴ"; }, "センサーＴ"},
        {check_turbo, [](AkData& a) { a.turbo = "増幅器Ｕ"; }, "増幅器Ｕ"},
        // The frame is looked up, and reported, under the name before a blank.
        {check_mf, [](AkData& a) { a.frame = "フレーム Ｘ"; }, "フレーム"},
    };
    for (const Case& c : cases) {
        fresh(c.change);
        EXPECT_EQ(c.check(ctx, 0), 1) << c.shown;
        EXPECT_EQ(report(), entries({"武器データが存在しません。 " + c.shown + "\n"}));
    }
}

TEST_F(Checks, AbsentParts) {
    // No catalogue exists: an absent part is judged without opening one.
    struct Case {
        Check check;
        Change remove;       // the part taken off, figures 0
        Change leftover;     // one figure left behind
        std::string detail;  // for the leftover; empty: always passes
    };
    // Absent armour may keep a unit price and weight, here 5 and 2, since without points they cost
    // nothing; a single point makes it a finding. The other parts must have all their figures at
    // 0.
    const Case cases[] = {
        {check_md, [](AkData& a) { a.md = "", a.mdlevel = a.mdattack = a.mddefence = a.mdprice = 0; },
         [](AkData& a) { a.mdprice = 5; },
         "ＭＤ名 : なし :価格    5 :レベル  0 :攻撃修正  0 :防御修正  0\n"},
        {check_armer, [](AkData& a) { a.armourname = "", a.armourval = {}, a.armourprice = 5, a.armourweight = 2; },
         [](AkData& a) { a.armourval[2] = 3; },
         "装甲名: なし :価格    5 :重量    2 :各装甲値  0 0 3 0 0 0 NOTE3\n"},
        {check_esc, [](AkData& a) { a.escape = "", a.escmod = a.escweight = a.escprice = 0; },
         [](AkData& a) { a.escweight = 1; },
         "脱出装置 : なし :価格    0 :重量    1 :脱出修正  0 \n"},
        {check_mover,
         [](AkData& a) { a.mover = "", a.movmove = a.movattack = a.movdefence = a.movweight = a.movprice = 0; },
         [](AkData& a) { a.movmove = 1; },
         "補助移動装置 : なし :価格    0 :重量    0 :攻撃修正  0 :防御修正  0 :移動力  1\n"},
        // The sensor counts as absent by its tag, whatever its name says.
        {check_sen, [](AkData& a) { a.sensortag = "", a.senprice = a.senweight = a.senattack = a.sendefence = 0; },
         [](AkData& a) { a.sendefence = 2; },
         "センサー名 : なし :価格    0 :重量    0 :攻撃修正  0 :防御修正  2\n"},
        {check_turbo, [](AkData& a) { a.turbo = "", a.turboeff = a.turboweight = a.turboprice = 0; },
         [](AkData& a) { a.turboeff = 1; },
         "反応増幅装置 : なし :価格    0 :重量    0 :効率  1\n"},
    };
    for (const Case& c : cases) {
        fresh(c.remove);
        EXPECT_EQ(c.check(ctx, 0), 0) << c.detail;
        EXPECT_FALSE(test::exists("_TAVRO.ERR"));
        // The leftover goes on top of the removal just judged, so this one figure is what turns a
        // pass into a finding.
        c.leftover(ctx.ak);
        EXPECT_EQ(c.check(ctx, 0), 1) << c.detail;
        EXPECT_EQ(report(), entries({c.detail}));
    }
    expecttotals(0, 0);
    // Opening a missing catalogue would print a message and end the run, so empty output shows
    // that none was tried.
    EXPECT_EQ(con.output(), "");
}

// Unlike the other parts that may be absent, a missing COM is refused even with all its figures at
// 0, and again without a catalogue.
TEST_F(Checks, AbsentComIsAlwaysAFinding) {
    ctx.ak.com = "";
    ctx.ak.comlevel = ctx.ak.comprice = ctx.ak.comweight = 0;
    EXPECT_EQ(check_comp(ctx, 0), 1);
    EXPECT_EQ(report(), entries({"ＣＯＭ名 : なし : 価格    0 : 重量    0 : レベル :  0\n"}));
}

TEST_F(Checks, ArmourAndSensorCountEveryRecordTheNameBegins) {
    cats.add(Cat::armer, test::armerrecord("装甲Ａ", 5, 2))
        .add(Cat::armer, test::armerrecord("装甲ＡＢ", 5, 2))
        .add(Cat::sen, test::senrecord("センサーＳ", 5, 2, 10, 700))
        .add(Cat::sen, test::senrecord("センサーＳＳ", 5, 2, 10, 700))
        .write("DATA");
    EXPECT_EQ(check_armer(ctx, 0), 0);
    EXPECT_EQ(check_sen(ctx, 0), 0);
    // "装甲Ａ" begins both armour records and "センサーＳ" both sensor records. Each agreeing record adds
    // its part once more: weight 2 x 120 + 2 x 10 = 260, price 2 x 300 + 2 x 700 = 2000.
    expecttotals(2 * 120 + 2 * 10, 2 * 300 + 2 * 700);

    // Disagreeing with both records gives two entries.
    ctx.sumweight = 0, ctx.sumprice = 0;
    ctx.ak.armourprice = 6;
    ctx.ak.senattack = 4;
    // The result says that something disagreed, not how often: two entries still give 1. The two
    // are identical because they show the AK's figures and not the record's.
    EXPECT_EQ(check_armer(ctx, 0), 1);
    EXPECT_EQ(check_sen(ctx, 0), 1);
    std::string armour = "AKDATA : " + col("装甲Ａ", 30) + " :価格    6 :重量    2\n";
    std::string sensor = "AKDATA : " + col("センサーＳ", 22) + " :価格  700 :重量   10 :攻撃修正  4 :防御修正  2\n";
    EXPECT_EQ(report(), entries({armour, armour, sensor, sensor}));
    expecttotals(0, 0);
}

TEST_F(Checks, ArmourMatchingOneOfTwoRecords) {
    cats.add(Cat::armer, test::armerrecord("装甲ＡＢ", 9, 9)).add(Cat::armer, test::armerrecord("装甲Ａ", 5, 2)).write("DATA");
    EXPECT_EQ(check_armer(ctx, 0), 1);
    EXPECT_EQ(report(), entries({"AKDATA : " + col("装甲Ａ", 30) + " :価格    5 :重量    2\n"}));
    // The first record disagrees and makes the result 1, but the search goes on to the second,
    // which adds 60 x 2 and 60 x 5.
    expecttotals(120, 300);  // the agreeing record still counts
}

TEST_F(Checks, OtherPrefixCataloguesTakeOnlyTheFirstRecord) {
    // The first record that begins with the name decides, even when a later
    // one would agree.
    cats.add(Cat::comp, test::comprecord("ＣＯＭ３Ｘ", 3, 20, 1400)).add(Cat::comp, test::comprecord("ＣＯＭ３", 3, 20, 1500)).write("DATA");
    EXPECT_EQ(check_comp(ctx, 0), 1);
    EXPECT_EQ(report(), entries({"AKDATA : " + col("ＣＯＭ３", 14) + " :価格 1500 :重量   20 :レベル  3\n"}));
    expecttotals(0, 0);
}

TEST_F(Checks, ArmourTotalsAreSixteenBitProducts) {
    struct Case {
        int price, weight;
        int sumweight, sumprice;
    };
    const Case cases[] = {
        {50, 3, 180, 3000},
        {600, 3, 180, -29536},  // 60 x 600 = 36000 kept to 16 bits
    };
    for (const Case& c : cases) {
        // Without a new set the record of the first case would stay in the catalogue, and the
        // second case would match both by name.
        cats = test::CatalogSet();
        cats.add(Cat::armer, test::armerrecord("装甲Ａ", c.price, c.weight)).write("DATA");
        // A catalogue is read once and kept, so the stores are emptied to make the check read the
        // file just written.
        ctx.stores = {};
        ctx.ak.armourprice = static_cast<int16_t>(c.price);
        ctx.ak.armourweight = static_cast<int16_t>(c.weight);
        // Starting at 100 shows where the cut happens: the product becomes 36000 - 65536 = -29536
        // first, and the sum is then -29436.
        ctx.sumweight = 0, ctx.sumprice = 100;
        EXPECT_EQ(check_armer(ctx, 0), 0);
        expecttotals(c.sumweight, 100 + c.sumprice);
    }
}

// 32700 + 150 = 32850 is beyond the 16-bit maximum of 32767 and turns into -32686. The price total
// is checked beside it and simply grows by 800.
TEST_F(Checks, SumWeightWrapsAtSixteenBits) {
    writecatalogs();
    ctx.sumweight = 32700;
    ctx.sumprice = 0;
    EXPECT_EQ(check_engin(ctx, 0), 0);
    expecttotals(32700 + 150 - 65536, 800);
}

TEST_F(Checks, ShortLastPieceCountsForArmourOnly) {
    // A last record without its line feed, and for the COM catalogue one
    // byte short of a record.
    std::string armour = test::armerrecord("装甲Ａ", 5, 2);
    std::string com = test::comprecord("ＣＯＭ３", 3, 20, 1500);
    cats.add(Cat::armer, armour.substr(0, armour.size() - 1)).add(Cat::comp, com.substr(0, com.size() - 1)).write("DATA");
    EXPECT_EQ(check_armer(ctx, 0), 0);
    // The incomplete COM record is dropped when the file is split, so the name is reported as
    // unknown, not as a mismatch. The armour catalogue keeps its short last piece.
    EXPECT_EQ(check_comp(ctx, 0), 1);
    EXPECT_EQ(report(), entries({"武器データが存在しません。 ＣＯＭ３\n"}));
    expecttotals(120, 300);
}

TEST_F(Checks, EngineNamesWithALeadingBlank) {
    cats.add(Cat::engin, test::enginrecord("  ＥＮＧ２", 900, 150, 800))
        .add(Cat::engin, test::enginrecord("ENG A", 500, 90, 300))
        .write("DATA");
    struct Case {
        std::string name;
        int result;
    };
    // The name field is ten bytes wide, so "ENG A" needs its five trailing blanks to be equal.
    // Behind a leading blank the second byte is skipped whatever it is, which lets " ?" pass.
    const Case cases[] = {
        {"ＥＮＧ２", 0},           // the record's name is bytes 2-9
        {"  ＥＮＧ２", 0},         // the AK's name from its third byte
        {" ?ＥＮＧ２", 0},
        {"ENG A     ", 0},         // blanks of the field are part of the name
        {"ENG A", 1},
    };
    for (const Case& c : cases) {
        ctx.ak.engine = c.name;
        // The figures follow the record that the name is meant for, so a result of 1 can come only
        // from the name.
        bool small = c.name.rfind("ENG", 0) == 0;
        ctx.ak.engoutput = small ? 500 : 900, ctx.ak.engweight = small ? 90 : 150, ctx.ak.engprice = small ? 300 : 800;
        EXPECT_EQ(check_engin(ctx, 0), c.result) << c.name;
    }
}

TEST_F(Checks, FrameVariantCostsTwoHundredMore) {
    // Has to come before the catalogues are written, which take their price from here. The AK's
    // own price is set case by case below.
    parts.frameprice = 1200;
    writecatalogs();
    struct Case {
        std::string frame;
        int price;
        int result;
    };
    const Case cases[] = {
        {"フレームＸ", 1200, 0},
        {"フレームＸ／ＭＣ", 1400, 0},
        {"フレームＸ／ＺＺ", 1400, 0},  // any mark after "／" is the variant
        {"フレームＸ", 1400, 1},
    };
    for (const Case& c : cases) {
        ctx.ak.frame = c.frame;
        ctx.ak.frameprice = static_cast<int16_t>(c.price);
        ctx.sumprice = 0;
        EXPECT_EQ(check_mf(ctx, 0), c.result) << c.frame << " " << c.price;
        // The total takes the price with the surcharge, 1200 + 200 = 1400 for a variant.
        EXPECT_EQ(ctx.sumprice, c.result == 0 ? c.price : 0);
    }
    // The last case above wrote an entry, which would stand in front of the one expected here.
    std::filesystem::remove("_TAVRO.ERR");
    ctx.ak.frame = "フレームＸ／ＺＺ";
    ctx.ak.frameprice = 1200;
    EXPECT_EQ(check_mf(ctx, 0), 1);
    // The catalogue block shows its own mark ＭＣ and the raised price of 1400, whatever mark the AK
    // has; here that is ＺＺ.
    EXPECT_EQ(report(), entries({"AKDATA : " + col("フレームＸ／ＺＺ", 20) +
                                 " :価格 1200 :重量  400 :レベル  3 :防御修正  10 \n"
                                 "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"
                                 "CATALOG: " + col("フレームＸ／ＭＣ", 20) +
                                 " :価格 1400 :重量  400 :レベル  3 :防御修正  10 \n"
                                 "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"}));
}

// The record's name ends at the first single-byte character, while the AK's name keeps it, so
// "フレX" does not match the record made from the same text.
TEST_F(Checks, FrameRecordWithASingleByteCharacterInItsName) {
    cats.add(Cat::mf, test::mfrecord("フレX", 6000, 400, 10, 40, 30, 60, 50, 3)).write("DATA");
    ctx.ak.frame = "フレX";
    EXPECT_EQ(check_mf(ctx, 0), 1);  // the record is named フレ
    ctx.ak.frame = "フレ";
    EXPECT_EQ(check_mf(ctx, 0), 0);
}

TEST_F(Checks, ReportThatCannotBeOpened) {
    cats.add(Cat::armer, test::armerrecord("装甲Ａ", 9, 9)).add(Cat::armer, test::armerrecord("装甲Ａ", 9, 9)).write("DATA");
    // A directory under the report's name makes opening it for writing fail.
    ASSERT_TRUE(test::makedir("_TAVRO.ERR"));
    EXPECT_EQ(check_armer(ctx, 0), -1);
    ctx.ak.com = "";
    EXPECT_EQ(check_comp(ctx, 0), -1);
    expecttotals(0, 0);
}

// ProgramExit is thrown out of the check, so the entry of the COM check before it has to be in the
// file by then.
TEST_F(Checks, MissingCatalogueEndsTheRunAfterEarlierEntries) {
    cats.addparts(parts).omit(Cat::mover).write("DATA");
    ctx.ak.comprice = 1;
    EXPECT_EQ(check_comp(ctx, 0), 1);
    try {
        check_mover(ctx, 0);
        FAIL() << "no exit";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 256);
    }
    EXPECT_EQ(con.output(), "データが見つかりません。:DATA\\MOVER.CAT \n");
    EXPECT_EQ(report(), entries({"AKDATA : " + col("ＣＯＭ３", 14) + " :価格    1 :重量   20 :レベル  3\n"}));
}

}  // namespace
}  // namespace tavro
