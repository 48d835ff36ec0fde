// The parts and frame catalogue checks as a user sees them: AK files and a
// weapon data directory of catalogues, the error report byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"
#include "support/catalogfixture.h"

namespace tavro::test {
namespace {

const std::string kFindings = "異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n";

// The list line of AK `number` (from 1) in file `base`, as the fixture's AKs show it.
std::string head(int number, const std::string& base) {
    // Two digits, a blank and the closing zero fit easily; the number is padded to two places, so
    // AK 1 starts with a blank.
    char n[8];
    std::snprintf(n, sizeof n, "%2d ", number);
    return n + col(base, 8) + " ブレイド  ／ケイ       ( KAI      ) メモ         \n";
}

// Runs the whole program on AK files in a directory of its own and reads back what it printed and
// wrote. Nothing is written by default: a test fills `cats`, calls writedata() and adds its AKs
// before run().
class CatalogRun : public ::testing::Test {
protected:
    TempDir dir;
    AkParts parts;
    CatalogSet cats;

    // The catalogues in DATA, with an empty weapon data file and its version
    // file beside them.
    void writedata(bool crlf = false) {
        cats.write(dir.file("DATA"), crlf);
        writebytes(dir.file("DATA/WEPON.DAT"), "");
        writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    }
    // An AK with `p`'s parts and no weapons, stating the value and weight
    // its parts add up to.
    AkFixture akwith(const AkParts& p, int32_t sumprice, int16_t sumweight) {
        // The stated totals are passed in, not worked out from `p`, because a part that disagrees
        // is left out of the sum the program makes. Wrong totals would add a finding of their own.
        AkFixture ak;
        setparts(ak, p);
        // The six weapon slots lie 39 fields apart, from field 74 to field 269; clearing the field
        // at the start of each leaves the parts as the AK's whole value and weight.
        for (int slot = 0; slot < 6; ++slot) ak.set(74 + 39 * slot, "");
        ak.set(field::value, std::to_string(sumprice)).set(field::weight, std::to_string(sumweight));
        return ak;
    }
    void writeak(const std::string& name, const AkFixture& ak) { writebytes(dir.file(name), ak.bytes()); }
    TavroRun run(const std::string& wepdir = "-WDATA") { return runtavro(dir.path(), {"-S0", wepdir}); }
    std::string report() { return readbytes(dir.file("_TAVRO.ERR")); }
    std::string listfile() { return readbytes(dir.file("_TAVRO.LST")); }
};

TEST_F(CatalogRun, AgreeingAkIsListed) {
    cats.addparts(parts);
    writedata();
    writeak("A.DAT", akwith(parts, parts.sumprice(), parts.sumweight()));
    TavroRun r = run();
    // The program prints one dot for each AK it checks, then the closing message.
    EXPECT_EQ(r.out, "." + kNoAbnormality);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
    EXPECT_FALSE(exists(dir.file("_TAVRO.ERR")));
}

TEST_F(CatalogRun, OneMismatchPerCatalogue) {
    cats.addparts(parts);
    writedata();
    // Each AK changes one figure; its stated totals leave that part out.
    struct Case {
        const char* file;
        void (*change)(AkParts&);
        int price, weight;  // of the part left out of the totals
    };
    // The price and weight are what the part adds to the totals, not the changed figure: armour
    // gives 60 x 5 = 300 and 60 x 2 = 120, and the MD has no weight.
    const Case cases[] = {
        {"A1.DAT", [](AkParts& p) { p.comlevel = 4; }, 1500, 20},
        {"A2.DAT", [](AkParts& p) { p.mddefence = 4; }, 2000, 0},
        {"A3.DAT", [](AkParts& p) { p.armourprice = 6; }, 300, 120},
        {"A4.DAT", [](AkParts& p) { p.engweight = 151; }, 800, 150},
        {"A5.DAT", [](AkParts& p) { p.escprice = 499; }, 500, 30},
        {"A6.DAT", [](AkParts& p) { p.framedef = 11; }, 6000, 400},
        {"A7.DAT", [](AkParts& p) { p.movdefence = 3; }, 900, 40},
        {"A8.DAT", [](AkParts& p) { p.senweight = 11; }, 700, 10},
        {"A9.DAT", [](AkParts& p) { p.turboweight = 11; }, 90, 10},
    };
    for (const Case& c : cases) {
        AkParts changed = parts;
        c.change(changed);
        // For A1 this states 12790 - 1500 = 11290 and 780 - 20 = 760. The sums come from the
        // unchanged parts, since the catalogues were written from those.
        writeak(c.file, akwith(changed, parts.sumprice() - c.price, static_cast<int16_t>(parts.sumweight() - c.weight)));
    }
    TavroRun r = run();
    EXPECT_EQ(r.out, "........." + kFindings);
    EXPECT_EQ(r.status, 0);
    // None of the nine passes, so the list has no line.
    EXPECT_EQ(listfile(), "");
    // The AKs are numbered in the order of their file names, and each finding starts with the list
    // line of its AK. The frame finding is one entry although it shows both blocks.
    EXPECT_EQ(report(),
              crlf(head(1, "A1") + "AKDATA : ＣＯＭ３       :価格 1500 :重量   20 :レベル  4\n" +
                   head(2, "A2") + "AKDATA : ＭＤ２             :価格 2000 :レベル  2 :攻撃修正  5 :防御修正  4\n" +
                   head(3, "A3") + "AKDATA : 装甲Ａ                         :価格    6 :重量    2\n" +
                   head(4, "A4") + "AKDATA : エンジンＥ :価格  800 :重量  151 :出力  900\n" +
                   head(5, "A5") + " :脱出修正 10 \n"
                                   "AKDATA : 脱出装置Ｓ         :価格  499 :重量   30 :脱出修正 10 \n" +
                   head(6, "A6") + "AKDATA : フレームＸ           :価格 6000 :重量  400 :レベル  3 :防御修正  11 \n"
                                   "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"
                                   "CATALOG: フレームＸ           :価格 6000 :重量  400 :レベル  3 :防御修正  10 \n"
                                   "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n" +
                   head(7, "A7") + "AKDATA : 補助移動Ｍ             : 価格  900 : 重量   40\n"
                                   "        攻撃修正  1 : 防御修正  3 : 移動力  2\n" +
                   head(8, "A8") + "AKDATA : センサーＳ             :価格  700 :重量   11 :攻撃修正  5 :防御修正  2\n" +
                   head(9, "A9") + "AKDATA : 増幅器Ｔ               :価格   90 :重量   11 :効率 20\n"));
}

TEST_F(CatalogRun, PartsNotInTheCatalogue) {
    // Each catalogue holds one record of another name.
    AkParts other;
    // Only the names differ; the figures stay those of the AK, so the findings come from the names
    // alone.
    other.com = "ＣＯＭ９", other.md = "ＭＤ９", other.armourname = "装甲Ｚ", other.engine = "エンジンＺ";
    other.escape = "脱出装置Ｚ", other.frame = "フレームＺ", other.mover = "補助移動Ｚ", other.sensor = "センサーＺ";
    other.turbo = "増幅器Ｚ";
    cats.addparts(other);
    writedata();
    // A part that is not found adds nothing, so with all nine unknown the totals to state are 0.
    writeak("A.DAT", akwith(parts, 0, 0));
    TavroRun r = run();
    EXPECT_EQ(r.out, "." + kFindings);
    std::string expected;
    // The names stand in the order in which the checks run, and each finding repeats the AK's
    // line.
    for (const char* name : {"ＣＯＭ３", "ＭＤ２", "装甲Ａ", "エンジンＥ", "脱出装置Ｓ", "フレームＸ", "補助移動Ｍ",
                             "センサーＳ", "増幅器Ｔ"}) {
        expected += head(1, "A") + "武器データが存在しません。 " + name + "\n";
    }
    EXPECT_EQ(report(), crlf(expected));
}

TEST_F(CatalogRun, AbsentPartsPassWithoutTheirCatalogues) {
    // Only the COM, engine and frame catalogues exist.
    cats.addparts(parts).omit(Cat::md).omit(Cat::armer).omit(Cat::esc).omit(Cat::mover).omit(Cat::sen).omit(Cat::turbo);
    writedata();
    AkParts bare = parts;
    bare.md = "", bare.mdlevel = bare.mdattack = bare.mddefence = bare.mdprice = 0;
    bare.armourname = "", bare.armourval = {}, bare.armourprice = 7, bare.armourweight = 7;  // no points: nothing to pay
    bare.escape = "", bare.escmod = bare.escweight = bare.escprice = 0;
    bare.mover = "", bare.movmove = bare.movattack = bare.movdefence = bare.movweight = bare.movprice = 0;
    bare.sensortag = "", bare.senattack = bare.sendefence = bare.senweight = bare.senprice = 0;  // name kept
    bare.turbo = "", bare.turboeff = bare.turboweight = bare.turboprice = 0;
    // Only the COM, the engine and the frame are left to count: 8300 in price and 570 in weight.
    const int32_t price = 1500 + 800 + 6000;
    const int16_t weight = 20 + 150 + 400;
    writeak("A.DAT", akwith(bare, price, weight));

    // Armour points, a sensor price and a COM with all figures 0 are findings.
    AkParts leftovers = bare;
    leftovers.armourval[5] = 3;
    leftovers.senprice = 700;
    leftovers.com = "", leftovers.comlevel = leftovers.comweight = leftovers.comprice = 0;
    // The COM no longer counts, so 8300 - 1500 = 6800 and 570 - 20 = 550 are stated. The leftover
    // sensor price is not added either. Field 344 is the note that ends the armour finding.
    writeak("B.DAT", akwith(leftovers, price - 1500, static_cast<int16_t>(weight - 20)).set(344, "NOTE3"));

    TavroRun r = run();
    EXPECT_EQ(r.out, ".." + kFindings);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
    // One AK gives three findings here; a finding in one check does not keep the later ones from
    // running.
    EXPECT_EQ(report(), crlf(head(2, "B") + "ＣＯＭ名 : なし : 価格    0 : 重量    0 : レベル :  0\n" +
                             head(2, "B") + "装甲名: なし :価格    7 :重量    7 :各装甲値  0 0 0 0 0 3 NOTE3\n" +
                             head(2, "B") + "センサー名 : なし :価格  700 :重量    0 :攻撃修正  0 :防御修正  0\n"));
}

TEST_F(CatalogRun, ArmourAndSensorPrefixMatchesCountTwiceInCrLfCatalogues) {
    cats.addparts(parts)
        .add(Cat::armer, armerrecord("装甲ＡＢ", parts.armourprice, parts.armourweight))
        .add(Cat::sen, senrecord("センサーＳＳ", 5, 2, 10, 700))
        .add(Cat::comp, comprecord("ＣＯＭ３Ｘ", 9, 9, 9));  // only the first COM record counts
    // These catalogues have CR LF line ends; the carriage returns must be dropped, or the records
    // would no longer split at their fixed length.
    writedata(true);
    // Agreeing with both records adds the armour and the sensor twice.
    writeak("A.DAT", akwith(parts, parts.sumprice() + 300 + 700, static_cast<int16_t>(parts.sumweight() + 120 + 10)));
    AkParts off = parts;
    off.armourweight = 1;
    off.sendefence = 1;
    // Neither of the two records agrees now, so the part drops out entirely instead of counting
    // once: 11790 and 650 are stated.
    writeak("B.DAT", akwith(off, parts.sumprice() - 300 - 700, static_cast<int16_t>(parts.sumweight() - 120 - 10)));
    TavroRun r = run();
    EXPECT_EQ(r.out, ".." + kFindings);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
    std::string armour = head(2, "B") + "AKDATA : 装甲Ａ                         :価格    5 :重量    1\n";
    std::string sensor = head(2, "B") + "AKDATA : センサーＳ             :価格  700 :重量   10 :攻撃修正  5 :防御修正  1\n";
    // One entry for each record that was matched, both armour entries before the sensor's.
    EXPECT_EQ(report(), crlf(armour + armour + sensor + sensor));
}

TEST_F(CatalogRun, EngineLeadingBlankAndTenByteNames) {
    AkParts p = parts;
    p.engine = "ＥＮＧ２";  // eight bytes: the record holds it behind two blanks
    cats.addparts(p);
    writedata();
    AkParts blank = p;
    blank.engine = "  ＥＮＧ２";  // compared from its third byte
    // The two blanks are skipped before the comparison, so this AK agrees and states the full
    // totals.
    writeak("A.DAT", akwith(blank, p.sumprice(), p.sumweight()));
    AkParts eleven = p;
    // Eight bytes and three more make eleven, one beyond the name field of a record. There is no
    // leading blank, so the report shows the name whole.
    eleven.engine = "ＥＮＧ２ABC";
    writeak("B.DAT", akwith(eleven, p.sumprice() - 800, static_cast<int16_t>(p.sumweight() - 150)));
    AkParts shown = p;
    // The blank and the "x" are both skipped, so the name is found and the wrong output is the
    // finding. The report shows the name without them, padded to ten bytes.
    shown.engine = " xＥＮＧ２";
    shown.engoutput = 1;
    writeak("C.DAT", akwith(shown, p.sumprice() - 800, static_cast<int16_t>(p.sumweight() - 150)));
    TavroRun r = run();
    EXPECT_EQ(r.out, "..." + kFindings);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
    EXPECT_EQ(report(), crlf(head(2, "B") + "武器データが存在しません。 ＥＮＧ２ABC\n" +
                             head(3, "C") + "AKDATA : ＥＮＧ２   :価格  800 :重量  150 :出力    1\n"));
}

TEST_F(CatalogRun, FrameVariantAndDurabilityLines) {
    AkParts p = parts;
    p.frameprice = 1200;
    cats.addparts(p);
    writedata();
    AkParts mc = p;
    mc.frame = "フレームＸ／ＭＣ";
    mc.frameprice = 1400;
    // The variant costs 200 more than its catalogue price, so the stated value rises by 200 as
    // well: 7990 + 200 = 8190.
    writeak("A.DAT", akwith(mc, p.sumprice() + 200, p.sumweight()));
    // The catalogue price without the mark, and arms of 30 and 31.
    AkFixture cheap = akwith(mc, p.sumprice() - 1200, static_cast<int16_t>(p.sumweight() - 400));
    // Set after akwith(), which has already written the 1400 of `mc` to this field; in the other
    // order the change would be lost.
    cheap.set(21, "1200");
    writeak("B.DAT", cheap);
    AkFixture arms = akwith(p, p.sumprice() - 1200, static_cast<int16_t>(p.sumweight() - 400));
    // The AK states each arm separately while a frame record has one figure for both, so one arm
    // is changed directly in the AK's fields.
    arms.set(24, "31");
    writeak("C.DAT", arms);
    TavroRun r = run();
    EXPECT_EQ(r.out, "..." + kFindings);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
    // B disagrees in price and C in one arm, yet both print the full catalogue block. B's block
    // has the variant's price of 1400, C's the plain 1200.
    EXPECT_EQ(report(),
              crlf(head(2, "B") + "AKDATA : フレームＸ／ＭＣ     :価格 1200 :重量  400 :レベル  3 :防御修正  10 \n"
                                  "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"
                                  "CATALOG: フレームＸ／ＭＣ     :価格 1400 :重量  400 :レベル  3 :防御修正  10 \n"
                                  "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n" +
                   head(3, "C") + "AKDATA : フレームＸ           :価格 1200 :重量  400 :レベル  3 :防御修正  10 \n"
                                  "        耐久値 頭: 40 腕: 30  31 胴: 60 脚: 50  50\n"
                                  "CATALOG: フレームＸ           :価格 1200 :重量  400 :レベル  3 :防御修正  10 \n"
                                  "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n"));
}

TEST_F(CatalogRun, SixteenBitArmourProductAgrees) {
    // 60 points at 600 cost 36000, which the totals keep as -29536; the
    // frame's 30000 keeps the AK's stated value positive.
    AkParts p = parts;
    p.armourprice = 600;
    p.armourweight = 3;
    p.frameprice = 30000;
    cats.addparts(p);
    writedata();
    // Written out term by term so that the fixture's own sum is checked too. It comes to 6954,
    // with the armour as 36000 - 65536 = -29536.
    EXPECT_EQ(p.sumprice(), 1500 + 2000 - 29536 + 800 + 500 + 30000 + 900 + 700 + 90);
    writeak("A.DAT", akwith(p, p.sumprice(), p.sumweight()));
    TavroRun r = run();
    EXPECT_EQ(r.out, "." + kNoAbnormality);
    EXPECT_EQ(listfile(), crlf(head(1, "A")));
}

TEST_F(CatalogRun, MissingCatalogueEndsTheRunAtTheFirstAkThatNeedsIt) {
    cats.addparts(parts).omit(Cat::mover);
    writedata();
    AkParts nomover = parts;
    nomover.mover = "", nomover.movmove = nomover.movattack = nomover.movdefence = nomover.movweight = nomover.movprice = 0;
    writeak("A.DAT", akwith(nomover, parts.sumprice() - 900, static_cast<int16_t>(parts.sumweight() - 40)));
    AkParts badcom = parts;
    badcom.comprice = 1;
    writeak("B.DAT", akwith(badcom, parts.sumprice() - 1500, static_cast<int16_t>(parts.sumweight() - 20)));
    writeak("C.DAT", akwith(nomover, parts.sumprice() - 900, static_cast<int16_t>(parts.sumweight() - 40)));
    // A directory that ends in a separator gets no second one.
    for (const char* wepdir : {"-WDATA", "-WDATA\\"}) {
        TavroRun r = run(wepdir);
        EXPECT_EQ(r.out, ".データが見つかりません。:DATA\\MOVER.CAT \n") << wepdir;
        EXPECT_EQ(r.status, 1) << wepdir;  // a stopped run
        EXPECT_EQ(listfile(), crlf(head(1, "A")));
        // The findings of B's earlier checks stay.
        EXPECT_EQ(report(), crlf(head(2, "B") + "AKDATA : ＣＯＭ３       :価格    1 :重量   20 :レベル  3\n"));
    }
}

// Why a catalogue could not be read is the failure of its own reading: a
// missing one and a folder in its place are told apart.
TEST_F(CatalogRun, ACatalogueThatCannotBeReadSaysWhy) {
    cats.addparts(parts).omit(Cat::mover);
    writedata();
    writeak("A.DAT", akwith(parts, parts.sumprice(), static_cast<int16_t>(parts.sumweight())));
    TavroRun r = run();
    EXPECT_EQ(r.err, "tavro: DATA\\MOVER.CAT: No such file or directory\n");
    ASSERT_TRUE(makedir(dir.file("DATA/MOVER.CAT")));
    r = run();
    EXPECT_EQ(r.out, "データが見つかりません。:DATA\\MOVER.CAT \n");
    EXPECT_EQ(r.err, "tavro: DATA\\MOVER.CAT: Is a directory\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(CatalogRun, ReportThatCannotBeOpenedFailsTheAkAndTheRunGoesOn) {
    cats.addparts(parts);
    writedata();
    // A directory in place of the report makes opening it fail, while the list file beside it can
    // still be written.
    ASSERT_TRUE(test::makedir(dir.file("_TAVRO.ERR")));
    AkParts badcom = parts;
    badcom.comprice = 1;
    writeak("A.DAT", akwith(badcom, parts.sumprice() - 1500, static_cast<int16_t>(parts.sumweight() - 20)));
    writeak("B.DAT", akwith(parts, parts.sumprice(), parts.sumweight()));
    TavroRun r = run();
    // The closing message points to the report; standard error says that
    // the findings are not in it, and the status that the run failed.
    EXPECT_EQ(r.out, ".." + kFindings);
    // A counts as refused although its finding could not be written, so the failure to report does
    // not let a bad AK pass.
    EXPECT_EQ(r.err, "tavro: _TAVRO.ERR: Is a directory; findings could not be written to it\n"
                     "tavro: 2 checked, 1 passed, 1 refused\n");
    // Findings alone leave the status at 0; here it is 1 because the report could not be written.
    EXPECT_EQ(r.status, 1);
    // B is still checked after the failure and keeps its number 2, since numbers count the AKs
    // read and not those listed.
    EXPECT_EQ(listfile(), crlf(head(2, "B")));
}

}  // namespace
}  // namespace tavro::test
