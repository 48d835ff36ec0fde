#include "akdata/akfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "akdata/akrow.h"
#include "platform/exit.h"
#include "support/paramname.h"

namespace tavro {
namespace {

using test::akfile;
using test::akrow;

// Record and console are made anew for each test but not for each read: a test that reads twice
// sees the second file laid over the first, and output from both reads.
class ReadAk : public testing::Test {
protected:
    // Replaces AK.DAT with exactly these bytes, without adding a line end; callers wrap their rows
    // in akfile when the last field has to be ended.
    int read(const std::string& bytes) {
        test::writebytes(dir.file("AK.DAT"), bytes);
        return readak(ak, "AK.DAT", con);
    }
    // The status the program ends with, or 0 when it does not end.
    int readexit(const std::string& bytes) {
        try {
            read(bytes);
        } catch (const platform::ProgramExit& e) {
            return e.status;
        }
        // The result of read is dropped, so a file without an AK (-1 from readak) gives 0 here and
        // cannot be taken for the exit status -1.
        return 0;
    }

    test::TempDir dir{true};
    platform::BufferConsole con;
    AkData ak;
};

// Every field of a full row holds its own number, so each record field
// shows where the reader took it from.
TEST_F(ReadAk, EveryFieldLandsInItsPlace) {
    ASSERT_EQ(read(akfile(akrow(354))), 0);
    EXPECT_EQ(con.output(), "");

    EXPECT_EQ(ak.value, 1);
    EXPECT_EQ(ak.money, 2);
    EXPECT_EQ(ak.name, "3");
    EXPECT_EQ(ak.id, "4");
    EXPECT_EQ(ak.weight, 5);
    EXPECT_EQ(ak.pilot, "6");
    EXPECT_EQ(ak.pilotextra, 7);
    EXPECT_EQ(ak.note, "8");
    EXPECT_EQ(ak.recspare, (std::array<int16_t, 2>{9, 10}));
    EXPECT_EQ(ak.escapes, 11);
    EXPECT_EQ(ak.wins, 12);
    EXPECT_EQ(ak.battles, 13);
    EXPECT_EQ(ak.destroyed, 14);
    EXPECT_EQ(ak.frame, "18");  // 15-17 are passed over
    EXPECT_EQ(ak.framedef, 19);
    EXPECT_EQ(ak.frameweight, 20);
    EXPECT_EQ(ak.frameprice, 21);
    EXPECT_EQ(ak.durability, (std::array<int16_t, 6>{22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(ak.framespare, (std::array<int16_t, 6>{28, 29, 30, 31, 32, 33}));
    EXPECT_EQ(ak.com, "34");
    EXPECT_EQ(ak.comlevel, 35);
    EXPECT_EQ(ak.comprice, 36);
    EXPECT_EQ(ak.comweight, 37);
    EXPECT_EQ(ak.md, "39");  // 38 is passed over
    EXPECT_EQ(ak.mdlevel, 40);
    EXPECT_EQ(ak.mdattack, 41);
    EXPECT_EQ(ak.mddefence, 42);
    EXPECT_EQ(ak.mdprice, 43);
    EXPECT_EQ(ak.parentext, "");  // "44" has no parentheses
    EXPECT_EQ(ak.engine, "45");
    EXPECT_EQ(ak.engweight, 46);
    EXPECT_EQ(ak.engprice, 47);
    EXPECT_EQ(ak.engoutput, 48);
    EXPECT_EQ(ak.armourname, "49");
    EXPECT_EQ(ak.armourval, (std::array<int16_t, 6>{50, 51, 52, 53, 54, 55}));
    EXPECT_EQ(ak.armourprice, 56);
    EXPECT_EQ(ak.armourweight, 57);
    EXPECT_EQ(ak.sensor, "58");
    EXPECT_EQ(ak.senprice, 59);
    EXPECT_EQ(ak.senweight, 60);
    EXPECT_EQ(ak.senattack, 61);
    EXPECT_EQ(ak.sendefence, 62);
    EXPECT_EQ(ak.sensortag, "63");
    EXPECT_EQ(ak.mover, "64");
    EXPECT_EQ(ak.movmove, 65);
    EXPECT_EQ(ak.movattack, 66);
    EXPECT_EQ(ak.movdefence, 67);
    EXPECT_EQ(ak.movweight, 68);
    EXPECT_EQ(ak.movprice, 69);
    EXPECT_EQ(ak.escape, "70");
    EXPECT_EQ(ak.escmod, 71);
    EXPECT_EQ(ak.escweight, 72);
    EXPECT_EQ(ak.escprice, 73);

    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        const WeaponSlot& w = ak.w[slot];
        // A weapon block is 39 fields long: slot 1 starts at field 74, slot 2 at 113 and slot 6 at
        // 269, whose last field is 307.
        const int b = 74 + 39 * slot;  // the block's first field
        EXPECT_EQ(w.name, std::to_string(b));
        EXPECT_EQ(w.mount, std::to_string(b + 1));
        EXPECT_EQ(w.type, std::to_string(b + 2));
        EXPECT_EQ(w.matkaisu, b + 3);
        EXPECT_EQ(w.useshell, b + 4);
        for (int r = 0; r < 9; ++r) {
            // The nine hit rates stand together before the nine powers, at b + 5 to b + 13 and b +
            // 14 to b + 22; they are not stored in pairs.
            EXPECT_EQ(w.hitrate[r], b + 5 + r);
            EXPECT_EQ(w.power[r], b + 14 + r);
        }
        EXPECT_EQ(w.destroy, b + 23);
        EXPECT_EQ(w.hitdown, b + 24);
        EXPECT_EQ(w.evadedown, b + 25);
        EXPECT_EQ(w.movedown, b + 26);
        EXPECT_EQ(w.armour, b + 27);
        EXPECT_EQ(w.explode, b + 28);
        EXPECT_EQ(w.behit, b + 29);
        EXPECT_EQ(w.antibeam, b + 30);
        EXPECT_EQ(w.weight, b + 31);
        EXPECT_EQ(w.price, b + 32);
        // The casts are needed because b is an int variable, and narrowing it inside the braces
        // would not compile.
        EXPECT_EQ(w.wspare, (std::array<int16_t, 2>{int16_t(b + 33), int16_t(b + 34)}));
        EXPECT_EQ(w.comdown, b + 35);
        EXPECT_EQ(w.sensordown, b + 36);
        EXPECT_EQ(w.usecount, b + 38);  // block field 38 is passed over
        // The targets lie outside the weapon blocks, in fields 329 to 334, one for each of the six
        // slots.
        EXPECT_EQ(w.target, 329 + slot);
    }
    // Two plain numbers guard the formula above: 74 + 39 = 113 for the name of slot 2, and 269 +
    // 38 = 307 for the use count of slot 6.
    EXPECT_EQ(ak.w[1].name, "113");
    EXPECT_EQ(ak.w[5].usecount, 307);

    for (int slot = 6; slot < 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        const WeaponSlot& w = ak.w[slot];
        // Three fields a slot, starting at 308, 311, 314 and 317; the last one used is 319, just
        // before the equipment flags at 320.
        const int b = 308 + 3 * (slot - 6);
        EXPECT_EQ(w.hitrate[0], b);
        EXPECT_EQ(w.power[0], b + 1);
        EXPECT_EQ(w.destroy, b + 2);
        // No field of the row supplies this 1: the target fields end at 334 with slot 6, so the
        // reader sets it itself.
        EXPECT_EQ(w.target, 1);
    }
    EXPECT_EQ(ak.equipflag,
              (std::array<int16_t, 9>{320, 321, 322, 323, 324, 325, 326, 327, 328}));
    EXPECT_EQ(ak.turbo, "335");
    EXPECT_EQ(ak.turboeff, 336);
    EXPECT_EQ(ak.turboweight, 337);
    EXPECT_EQ(ak.turboprice, 338);
    EXPECT_EQ(ak.turbospare, 339);
    EXPECT_EQ(ak.note2, "340");
    EXPECT_EQ(ak.speed, 342);  // 341 is passed over
    EXPECT_EQ(ak.speedspare, 343);
    EXPECT_EQ(ak.note3, "344");
    EXPECT_EQ(ak.framelevel, 345);
    EXPECT_EQ(ak.ver, "350");  // 346-349 are passed over
    EXPECT_EQ(ak.mtl, 352);    // 351 is passed over
    EXPECT_EQ(ak.lastspare, 354);
}

TEST_F(ReadAk, FieldsAfterTheLastAndFurtherRowsAreNotRead) {
    // The first row has six fields too many and the second would set the value to 999. A value of
    // 1 shows that reading stopped within the first row.
    ASSERT_EQ(read(akfile(akrow(360) + "\n" + akrow(354, {{1, "999"}}))), 0);
    EXPECT_EQ(ak.value, 1);
    EXPECT_EQ(ak.lastspare, 354);
}

TEST_F(ReadAk, TwoHeaderRowsAreSkipped) {
    // Both header rows begin with 機体. The name "3" shows that field counting starts afresh at the
    // data row.
    ASSERT_EQ(read(akfile("機体価値,所持金,機体名\n機体名,ID\n" + akrow(354, {{1, "12000"}}))), 0);
    EXPECT_EQ(ak.value, 12000);
    EXPECT_EQ(ak.name, "3");
    EXPECT_EQ(ak.lastspare, 354);
}

TEST_F(ReadAk, HeaderTestLooksAtTheFirstEightBytes) {
    // "機体価値(Cr)" is cut to its first 8 bytes before the test; a first
    // field of 機 alone is data.
    ASSERT_EQ(read(akfile("\"機体価値(Cr)\",x\n" + akrow(354))), 0);
    EXPECT_EQ(ak.name, "3");
    ASSERT_EQ(read(akfile(akrow(354, {{1, "機"}, {2, "77"}}))), 0);
    // 機 has no digits, so the value reads as 0; the money of 77 is what still makes the row an AK
    // and the result 0.
    EXPECT_EQ(ak.value, 0);
    EXPECT_EQ(ak.money, 77);
}

// One line read takes at most 79 bytes of a header row; what is left of a
// longer row is read as the data row's first fields.
TEST_F(ReadAk, LongHeaderRowGoesOnAsFields) {
    // After the first field, the 79 letters use up the one line read exactly. What remains,
    // "500,600,ヘッダ", fills value, money and name, and the real row then supplies the ID from its
    // first field.
    std::string header = "機体価値," + std::string(79, 'H') + "500,600,ヘッダ";
    ASSERT_EQ(read(akfile(header + "\n" + akrow(354, {{1, "12000"}}))), 0);
    EXPECT_EQ(ak.value, 500);
    EXPECT_EQ(ak.money, 600);
    EXPECT_EQ(ak.name, "ヘッダ");
    EXPECT_EQ(ak.id, "12000");  // the real data row starts one field late
    EXPECT_EQ(ak.weight, 2);
    // A header row of 79 bytes after its first field is still skipped whole.
    ASSERT_EQ(read(akfile("機体価値," + std::string(78, 'H') + "\n" + akrow(354))), 0);
    // Here 78 letters and the line feed make up the 79 bytes, so nothing of the header is left
    // over to become a field.
    EXPECT_EQ(ak.value, 1);
    EXPECT_EQ(ak.name, "3");
}

TEST_F(ReadAk, QuotedLineFeedIsDropped) {
    ASSERT_EQ(read(akfile(akrow(354, {{3, "\"ブレ\nイド\""}}))), 0);
    EXPECT_EQ(ak.name, "ブレイド");
    EXPECT_EQ(ak.id, "4");
    EXPECT_EQ(ak.lastspare, 354);
}

TEST_F(ReadAk, QuotedCommaSplitsTheField) {
    // Quotes do not protect a comma. The name takes two places, so the text "4" moves from the ID
    // to the weight, and place 354 receives the text "353".
    ASSERT_EQ(read(akfile(akrow(354, {{3, "\"AB,CD\""}}))), 0);
    EXPECT_EQ(ak.name, "AB");
    EXPECT_EQ(ak.id, "CD");
    EXPECT_EQ(ak.weight, 4);  // every later field comes one place late
    EXPECT_EQ(ak.pilot, "5");
    EXPECT_EQ(ak.lastspare, 353);
}

struct LimitCase {
    const char* what;
    int field;
    std::string text;
    // A function rather than a member pointer, so that a case can also reach into a weapon slot,
    // such as w[5].type.
    std::function<std::string(const AkData&)> get;
    std::string expected;
};

// ReadAk already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReadAkLimits : public ReadAk, public testing::WithParamInterface<LimitCase> {};

TEST_P(ReadAkLimits, TextIsCut) {
    const LimitCase& c = GetParam();
    ASSERT_EQ(read(akfile(akrow(354, {{c.field, c.text}}))), 0) << c.what;
    EXPECT_EQ(c.get(ak), c.expected) << c.what;
    // The last field still being in place shows that the bytes cut off were passed over and not
    // read as the next field.
    EXPECT_EQ(ak.lastspare, 354) << c.what;
}

// 26 letters and 9 digits, longer than the largest text limit in the table (31). No character
// occurs twice, so a wrong cut shows where it was made.
const std::string k35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAkLimits,
    testing::Values(
        LimitCase{"name 35 bytes", 3, k35, [](const AkData& a) { return a.name; }, k35.substr(0, 29)},
        LimitCase{"name quoted", 3, "\"" + k35 + "\"", [](const AkData& a) { return a.name; },
                  k35.substr(0, 28)},
        LimitCase{"name of kanji cut inside a character", 3, "機体機体機体機体機体機体機体機",
                  [](const AkData& a) { return a.name; }, "機体機体機体機体機体機体機体" "\x8B"},
        LimitCase{"weapon name 35 bytes", 74, k35, [](const AkData& a) { return a.w[0].name; },
                  k35.substr(0, 31)},
        LimitCase{"weapon name quoted", 74, "\"" + k35 + "\"",
                  [](const AkData& a) { return a.w[0].name; }, k35.substr(0, 30)},
        LimitCase{"slot 6 type", 76 + 5 * 39, k35, [](const AkData& a) { return a.w[5].type; },
                  k35.substr(0, 31)},
        LimitCase{"md has 31", 39, k35, [](const AkData& a) { return a.md; }, k35.substr(0, 31)},
        LimitCase{"com has 29", 34, k35, [](const AkData& a) { return a.com; }, k35.substr(0, 29)},
        LimitCase{"sensortag has 7", 63, k35, [](const AkData& a) { return a.sensortag; },
                  k35.substr(0, 7)},
        LimitCase{"note3 has 15", 344, k35, [](const AkData& a) { return a.note3; }, k35.substr(0, 15)},
        LimitCase{"ver has 15", 350, k35, [](const AkData& a) { return a.ver; }, k35.substr(0, 15)},
        LimitCase{"note2 has 31", 340, k35, [](const AkData& a) { return a.note2; }, k35.substr(0, 31)},
        LimitCase{"parentext has 8", 44, "MD(" + k35 + ")", [](const AkData& a) { return a.parentext; },
                  k35.substr(0, 8)},
        LimitCase{"a zero byte ends a text", 6, std::string("AB\0CD", 5),
                  [](const AkData& a) { return a.pilot; }, "AB"}),
    tavro::test::bylabel(&LimitCase::what));

struct NumberCase {
    const char* what;
    int field;
    std::string text;
    // The result is 32 bits wide so that one table serves both the 32-bit value and money and the
    // 16-bit fields, whose wrapped negative results keep their sign.
    std::function<int32_t(const AkData&)> get;
    int32_t expected;
};

class ReadAkNumbers : public ReadAk, public testing::WithParamInterface<NumberCase> {};

TEST_P(ReadAkNumbers, NumberIsRead) {
    const NumberCase& c = GetParam();
    ASSERT_EQ(read(akfile(akrow(354, {{c.field, c.text}}))), 0) << c.what;
    EXPECT_EQ(c.get(ak), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAkNumbers,
    testing::Values(
        NumberCase{"value of 9 digits uses 8", 1, "123456789", [](const AkData& a) { return a.value; },
                   12345678},
        NumberCase{"value: a blank takes one of the 8", 1, " 12345678", [](const AkData& a) { return a.value; },
                   1234567},
        NumberCase{"value negative", 1, " -250", [](const AkData& a) { return a.value; }, -250},
        NumberCase{"money keeps 9 digits", 2, "1234567890", [](const AkData& a) { return a.money; },
                   123456789},
        NumberCase{"mtl wraps as 16 bits", 352, "40000", [](const AkData& a) { return a.mtl; },
                   40000 - 65536},
        NumberCase{"mtl 32767", 352, "32767", [](const AkData& a) { return a.mtl; }, 32767},
        NumberCase{"mtl 70000 keeps its low 16 bits", 352, "70000", [](const AkData& a) { return a.mtl; },
                   70000 - 65536},
        NumberCase{"weight wraps", 5, "36000", [](const AkData& a) { return a.weight; }, 36000 - 65536},
        NumberCase{"number of 10 digits uses 9", 11, "1000000001",
                   [](const AkData& a) { return a.escapes; }, static_cast<int16_t>(100000000 & 0xFFFF)},
        NumberCase{"text after the digits", 12, "12勝", [](const AkData& a) { return a.wins; }, 12},
        NumberCase{"no digits", 13, "abc", [](const AkData& a) { return a.battles; }, 0},
        NumberCase{"empty", 20, "", [](const AkData& a) { return a.frameweight; }, 0},
        NumberCase{"target of slot 6", 334, "9", [](const AkData& a) { return a.w[5].target; }, 9}),
    tavro::test::bylabel(&NumberCase::what));

TEST_F(ReadAk, IdOfSixteenBytesIsAccepted) {
    // Sixteen bytes is the longest ID accepted; the next test adds one byte and the program ends.
    // Other texts are cut at their limit, but an overlong ID is refused.
    ASSERT_EQ(read(akfile(akrow(354, {{4, "ABCDEFGH12345678"}}))), 0);
    EXPECT_EQ(ak.id, "ABCDEFGH12345678");
    EXPECT_EQ(con.output(), "");
}

TEST_F(ReadAk, IdOfSeventeenBytesEndsTheProgram) {
    EXPECT_EQ(readexit(akfile(akrow(354, {{4, "ABCDEFGH123456789"}}))), -1);
    EXPECT_EQ(con.output(), "IDが長すぎます。:ABCDEFGH123456789\n");
    // The comparison above holds in whatever encoding the literals are compiled, so the bytes are
    // spelled out here to pin the output to Shift-JIS.
    EXPECT_EQ(con.output().substr(0, 4), "\x49\x44\x82\xaa");  // "ID" then が in Shift-JIS
}

TEST_F(ReadAk, IdOfNineKanjiEndsTheProgram) {
    // Nine characters make 18 bytes, which is over the limit of 16; a limit counted in characters
    // would let this ID through.
    EXPECT_EQ(readexit(akfile(akrow(354, {{4, "機体機体機体機体機"}}))), -1);
    EXPECT_EQ(con.output(), "IDが長すぎます。:機体機体機体機体機\n");
}

TEST_F(ReadAk, MissingFileEndsTheProgram) {
    // readexit does not serve here, because it writes AK.DAT first and always reads that name.
    // FAIL covers the case in which readak returns normally.
    try {
        readak(ak, "NOFILE.DAT", con);
        FAIL() << "readak returned";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(con.output(), "File Not Find NOFILE.DAT\n");
}

TEST_F(ReadAk, FoundCaseInsensitivelyAsOnDos) {
    // The file is stored in lower case and asked for in upper case, so it is found only if the
    // name search ignores case.
    test::writebytes(dir.file("qzak_one.dat"), akfile(akrow(354)));
    EXPECT_EQ(readak(ak, "QZAK_ONE.DAT", con), 0);
    EXPECT_EQ(ak.lastspare, 354);
}

// A file that holds no AK changes nothing after money: the record keeps the
// previous AK.
TEST_F(ReadAk, NoAkLeavesTheRecordAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"value and money 0", akfile(akrow(354, {{1, "0"}, {2, "0"}, {3, "NEW"}}))},
        {"value and money empty", akfile(akrow(354, {{1, ""}, {2, "x"}, {3, "NEW"}}))},
        {"empty file", ""},
        {"header rows only", akfile("機体価値,所持金\n機体名")},
        {"value only", "1234"},  // the field has no end, so it is not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly read good row with marked texts, so that the old
        // contents can be told from anything the second file wrote.
        ASSERT_EQ(read(akfile(akrow(354, {{3, "OLD"}, {74, "OLDW"}, {352, "99"}}))), 0);
        ASSERT_EQ(read(c.bytes), -1);
        // Value and money are overwritten even though no AK was found: the good row had set them
        // to 1 and 2. The fields after them must still show the marked row.
        EXPECT_EQ(ak.value, 0);
        EXPECT_EQ(ak.money, 0);
        EXPECT_EQ(ak.name, "OLD");
        EXPECT_EQ(ak.id, "4");
        EXPECT_EQ(ak.w[0].name, "OLDW");
        EXPECT_EQ(ak.mtl, 99);
        EXPECT_EQ(ak.lastspare, 354);
        EXPECT_EQ(con.output(), "");
    }
}

TEST_F(ReadAk, ValueOrMoneyAloneIsAnAk) {
    // The other number keeps its default, money 2 here and value 1 in the next line; only when
    // both are 0 does the row count as no AK.
    EXPECT_EQ(read(akfile(akrow(354, {{1, "0"}}))), 0);
    EXPECT_EQ(read(akfile(akrow(354, {{2, "0"}}))), 0);
}

// The reader overwrites every field it fills, even from a file that stops
// early: what the file does not hold reads as empty or 0.
TEST_F(ReadAk, FileStoppingAfterFieldHundredReadsTheRestAsEmpty) {
    // The full row fills the record first, so a 0 or an empty text after the short file shows that
    // the reader cleared the field.
    ASSERT_EQ(read(akfile(akrow(354, {{75, "OLD"}}))), 0);
    ASSERT_EQ(read(akfile(akrow(100))), 0);
    EXPECT_EQ(ak.w[0].name, "74");
    EXPECT_EQ(ak.w[0].mount, "75");
    // Field 100 is b + 26 of slot 1 (74 + 26), the last one the file holds; the armour after it
    // would be field 101.
    EXPECT_EQ(ak.w[0].movedown, 100);
    EXPECT_EQ(ak.w[0].armour, 0);
    EXPECT_EQ(ak.w[0].usecount, 0);
    for (int slot = 1; slot < 6; ++slot) {
        EXPECT_EQ(ak.w[slot].name, "");
        EXPECT_EQ(ak.w[slot].hitrate[3], 0);
        EXPECT_EQ(ak.w[slot].target, 0);
    }
    EXPECT_EQ(ak.w[6].hitrate[0], 0);
    // This target stays 1 even when the file ends early, while the targets of slots 2 to 6 are
    // read from fields and drop to 0.
    EXPECT_EQ(ak.w[9].target, 1);
    EXPECT_EQ(ak.equipflag, (std::array<int16_t, 9>{}));
    EXPECT_EQ(ak.turbo, "");
    EXPECT_EQ(ak.note2, "");
    EXPECT_EQ(ak.framelevel, 0);
    EXPECT_EQ(ak.ver, "");
    EXPECT_EQ(ak.mtl, 0);
    EXPECT_EQ(ak.lastspare, 0);
}

TEST_F(ReadAk, LastFieldWithoutLineEndIsNotRead) {
    // The row is written without akfile, so nothing ends field 354: it reads as 0 although its
    // digits are in the file. Field 352 is ended by its comma and is kept.
    ASSERT_EQ(read(akrow(354)), 0);
    EXPECT_EQ(ak.mtl, 352);
    EXPECT_EQ(ak.lastspare, 0);
}

TEST_F(ReadAk, ControlZEndsTheFile) {
    // The digits stand in a literal of their own because a hexadecimal escape takes in as many hex
    // digits as follow it; "\x1A11" would be one escape.
    ASSERT_EQ(read(akfile(akrow(10) + ",\x1A" + "11,12,13,14")), 0);
    EXPECT_EQ(ak.recspare[1], 10);
    // Field 10 was ended by its comma before the Control-Z. Field 11 begins with that byte, so the
    // 11 behind it is not reached.
    EXPECT_EQ(ak.escapes, 0);
}

// Slots 7 to 10 take three numbers each; the reader keeps them free of
// weapons whatever the record held before.
TEST_F(ReadAk, SlotsSevenToTenHoldOnlyThreeNumbers) {
    // The old contents are set directly in the record, since a file has no fields for the names,
    // mounts or types of these slots.
    for (int slot = 6; slot < 10; ++slot) {
        WeaponSlot& w = ak.w[slot];
        w.name = "OLD";
        w.mount = "右手";
        w.type = "Ａ";
        w.hitrate.fill(77);
        w.power.fill(88);
        w.target = 5;
    }
    ASSERT_EQ(read(akfile(akrow(354))), 0);
    for (int slot = 6; slot < 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        const WeaponSlot& w = ak.w[slot];
        EXPECT_EQ(w.name, "");
        EXPECT_EQ(w.mount, "");
        EXPECT_EQ(w.type, "");
        EXPECT_EQ(w.hitrate[0], 308 + 3 * (slot - 6));
        EXPECT_EQ(w.power[0], 309 + 3 * (slot - 6));
        for (int r = 1; r < 9; ++r) {
            // The file gives a slot only its first hit rate and first power, so the other eight of
            // each must be cleared from 77 and 88.
            EXPECT_EQ(w.hitrate[r], 0);
            EXPECT_EQ(w.power[r], 0);
        }
        EXPECT_EQ(w.target, 1);
    }
}

TEST_F(ReadAk, ParentextFromField44) {
    struct Case {
        std::string field;
        std::string expected;
    };
    // With two pairs the last one counts, as "(AB)(CD)" gives "CD". Eight bytes in the first pair
    // give an empty text, even though a second pair follows. The record is shared between cases,
    // so that empty result also shows that the "CD" before it was cleared.
    const Case cases[] = {
        {"ABC(XYZ)", "XYZ"}, {"(AB)(CD)", "CD"}, {"(ABCDEFGH)(IJ)", ""}, {"ABC", ""}, {"ＭＤ２(改)", "改"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(read(akfile(akrow(354, {{44, c.field}}))), 0) << c.field;
        EXPECT_EQ(ak.parentext, c.expected) << c.field;
        // The next field keeps its own text, so field 44 was taken whole whatever its parentheses
        // held.
        EXPECT_EQ(ak.engine, "45") << c.field;
    }
}

}  // namespace
}  // namespace tavro
