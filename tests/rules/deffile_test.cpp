/*
 * Writes small definition files to a temporary directory, has readdef apply them to a Settings,
 * and checks the result, the fields and the console text. The result is 0 for a file read to its
 * end, 1 when a line starting with a digit or a quote stops it, and 256 for an unknown keyword.
 * Within a test the fixture's Settings carries over from one read to the next, so cases that must
 * not affect each other assign a fresh Settings first. The expected texts count bytes in
 * Shift-JIS, where a full-width character takes two.
 */
#include "rules/deffile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sstream>
#include <string>

#include "platform/exit.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

// Every field readdef may write, in one text, so that "nothing else
// changed" can be checked whole.
std::string dump(const Settings& s) {
    // Texts stand in brackets so that an empty one still shows and cannot run into its neighbours.
    std::ostringstream o;
    auto set = [&](const TypeSet& t) { o << t[0] << ',' << t[1] << ',' << t[2] << ',' << t[3] << ' '; };
    o << s.min << ' ' << s.max << ' ' << s.weightmin << ' ' << s.weightmax << ' ' << s.expmin << ' '
      << s.expmax << ' ' << s.winmin << ' ' << s.winmax << ' ' << s.spdmin << ' ' << s.spdmax << ' '
      << s.usemin << ' ' << s.usemax << ' ' << s.grdmin << ' ' << s.grdmax << ' ' << s.range << ' '
      << s.rangeon << s.turboban << s.verset << '[' << s.wepver << ']' << s.bantypeon << s.firstneedon
      << s.firstbanon << ' ';
    set(s.typework), set(s.bantype1), set(s.bantype2), set(s.firstneed1), set(s.firstneed2);
    set(s.firstban1), set(s.firstban2);
    // Only the entries below the count are written, so what lies in the list beyond it is not
    // compared.
    o << s.bancount << '[';
    for (int i = 0; i < s.bancount; ++i) o << s.banlist[i] << '|';
    o << "] [" << s.wepdir << ']' << s.wepdirset << int(s.wepmode) << ' ' << int(s.runmode) << s.mailcmd
      << '[' << s.mailfile << "][" << s.maildir << ']' << s.piloton << '[' << s.pilotname << "]["
      << s.pilotfile << ']' << s.logon << s.logcmd << '[' << s.logfile << ']' << s.logadd;
    return o.str();
}

// A stored name is 31 bytes: the sign, then the name filled up with blanks to 30. ＰＡ takes 4 bytes
// and gets 26 blanks. The name must not exceed 30 bytes, or the unsigned subtraction wraps round
// to a huge count.
std::string entry(char sign, const std::string& name) { return sign + name + std::string(30 - name.size(), ' '); }

// Builds a set from pairs of word and bit, where words count from 1 and bits from 0: {3, 8} sets
// 0x0100 in t[2], and {4, 2} sets 0x0004 in t[3]. Pairs for the same word add up.
TypeSet types(std::initializer_list<std::pair<int, int>> bits) {
    TypeSet t = kNoTypes;
    for (auto [word, bit] : bits) t[word - 1] = static_cast<uint16_t>(t[word - 1] | (1u << bit));
    return t;
}

// Bits of the characters used below.
const TypeSet kP = types({{3, 8}});        // Ｐ
const TypeSet kA = types({{4, 2}});        // Ａ
const TypeSet kSword = types({{1, 9}});    // 剣
const TypeSet kPA = types({{3, 8}, {4, 2}});

// Each test gets a new fixture, and with it a default Settings and an empty console.
class ReadDef : public ::testing::Test {
protected:
    // Gives back readdef's result, or -1 when it reports a failure, which is none of the results
    // the tests expect. It does not reset the settings, so fields left by an earlier read or set
    // by the test are still there when the file is applied.
    int16_t read(std::string_view text, const std::string& name = "rules.def") {
        std::string path = dir.file(name);
        test::writebytes(path, text);
        const platform::Expected<int16_t> result = readdef(set, path, con);
        return result ? *result : -1;
    }

    test::TempDir dir;
    Settings set;
    platform::BufferConsole con;
};

TEST_F(ReadDef, MissingFileChangesNothing) {
    // Values other than the defaults, so that a reader that cleared the name count before opening
    // the file would be noticed.
    set.bancount = 3;
    set.max = 7;
    const std::string before = dump(set);
    const platform::Expected<int16_t> missing = readdef(set, dir.file("none.def"), con);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().why, ENOENT);
    EXPECT_EQ(dump(set), before);
    EXPECT_EQ(con.output(), "");
}

TEST_F(ReadDef, EmptyFileIsADefinitionFile) {
    const std::string before = dump(Settings{});
    // A file without lines is read successfully, unlike a missing one, and adds no blank name
    // either.
    EXPECT_EQ(read(""), 0);
    EXPECT_EQ(dump(set), before);
}

// The expected value is 64 bits wide so that 0xFFFFFFFF stays a large positive number when
// compared with an unsigned 32-bit field.
struct NumberCase {
    const char* line;
    std::function<int64_t(const Settings&)> field;
    int64_t expected;
};

TEST_F(ReadDef, NumberKeywords) {
    auto max = [](const Settings& s) { return int64_t(s.max); };
    // The keyword matches in either case and needs no blank after it. Out of range numbers stop at
    // the field's limit: 70000 in a 16-bit field gives 65535, where its low bits would give 4464.
    // For -1 an upper limit gets its largest value and a lower limit gets 0. RANGE without a
    // number, or with 0, means 9.
    const NumberCase cases[] = {
        {"MAX 5000\n", max, 5000},
        {"max 5000\n", max, 5000},
        {"MAX\n", max, 0},
        {"MAX", max, 0},
        {"MAXIMUM 3\n", max, 0},  // a MAX line whose number is "IMUM 3"
        {"MAX  +42\n", max, 42},
        {"MAX\t7\n", max, 7},
        {"MAX -1\n", max, 0xFFFFFFFF},
        {"MAX 200000000\n", max, 200000000},
        {"MIN 100\n", [](const Settings& s) { return int64_t(s.min); }, 100},
        {"WEIGHTMIN 3000\n", [](const Settings& s) { return int64_t(s.weightmin); }, 3000},
        {"WEIGHTMAX 9000\n", [](const Settings& s) { return int64_t(s.weightmax); }, 9000},
        // Beyond the field: its largest value, not the low 16 bits.
        {"WEIGHTMAX 70000\n", [](const Settings& s) { return int64_t(s.weightmax); }, 65535},
        {"WEIGHTMAX 65536\n", [](const Settings& s) { return int64_t(s.weightmax); }, 65535},
        {"MAX 4294967296\n", max, 0xFFFFFFFF},
        // A negative lower limit is no limit.
        {"MIN -1000\n", [](const Settings& s) { return int64_t(s.min); }, 0},
        {"WEIGHTMIN -1\n", [](const Settings& s) { return int64_t(s.weightmin); }, 0},
        // Tabs and full-width blanks between the keyword and its number.
        {"MAX\u3000" "14000\n", max, 14000},
        {"MAX \t\u3000 14000\n", max, 14000},
        {"EXPMIN 5\n", [](const Settings& s) { return int64_t(s.expmin); }, 5},
        {"ExpMax 6\n", [](const Settings& s) { return int64_t(s.expmax); }, 6},
        {"WINMIN 7\n", [](const Settings& s) { return int64_t(s.winmin); }, 7},
        {"WINMAX 8\n", [](const Settings& s) { return int64_t(s.winmax); }, 8},
        {"USEMIN 9\n", [](const Settings& s) { return int64_t(s.usemin); }, 9},
        {"USEMAX 10\n", [](const Settings& s) { return int64_t(s.usemax); }, 10},
        {"USEMAX -1\n", [](const Settings& s) { return int64_t(s.usemax); }, 65535},
        {"SPDMAX 11\n", [](const Settings& s) { return int64_t(s.spdmax); }, 11},
        {"SPDMIN 12\n", [](const Settings& s) { return int64_t(s.spdmin); }, 12},
        {"GRDMAX 13\n", [](const Settings& s) { return int64_t(s.grdmax); }, 13},
        {"GRDMIN 14\n", [](const Settings& s) { return int64_t(s.grdmin); }, 14},
        {"RANGE 3\n", [](const Settings& s) { return int64_t(s.range); }, 3},
        {"RANGE 0\n", [](const Settings& s) { return int64_t(s.range); }, 9},
        {"RANGE\n", [](const Settings& s) { return int64_t(s.range); }, 9},
        {"RANGE 3\n", [](const Settings& s) { return int64_t(s.rangeon); }, 1},
        {"TURBO\n", [](const Settings& s) { return int64_t(s.turboban); }, 1},
        {"VER 2\n", [](const Settings& s) { return int64_t(s.verset); }, 1},
        {"LOG\n", [](const Settings& s) { return int64_t(s.logon); }, 1},
        {"MAIL\n", [](const Settings& s) { return int64_t(s.runmode); }, 2},
    };
    for (const NumberCase& c : cases) {
        // Without the reset, a line that did nothing could pass on the value left by the case
        // before, as with the two that expect 5000.
        set = Settings{};
        EXPECT_EQ(read(c.line), 0) << c.line;
        EXPECT_EQ(c.field(set), c.expected) << c.line;
    }
}

TEST_F(ReadDef, AcceptedKeywordsThatChangeNothing) {
    const std::string before = dump(Settings{});
    // PILOT without a name does not turn its switch on, whereas VER and LOG without a value do
    // turn on theirs.
    for (const char* line : {"WOMAN\n", "KANSAI 1\n", "kansai\n", "PILOT\n", "PILOT   \n"}) {
        set = Settings{};
        EXPECT_EQ(read(line), 0) << line;
        EXPECT_EQ(dump(set), before) << line;
    }
}

TEST_F(ReadDef, VersionLine) {
    EXPECT_EQ(read("VER 2.10\n"), 0);
    EXPECT_EQ(set.wepver, "2.10");
    EXPECT_TRUE(set.verset);

    set = Settings{};
    EXPECT_EQ(read("VERSION 2\n"), 0);
    // The line matches as VER, and the value starts right after those three letters and ends at
    // the blank, so the 2 is not part of it.
    EXPECT_EQ(set.wepver, "SION");

    set = Settings{};
    set.wepver = "1.00";
    // Without a value the version already set stays, but the switch still goes on.
    EXPECT_EQ(read("VER\n"), 0);
    EXPECT_EQ(set.wepver, "1.00");
    EXPECT_TRUE(set.verset);

    EXPECT_EQ(read("VER 0123456789ABCDEFGHIJ\n"), 0);
    // Twenty characters were given and the first 15 are kept.
    EXPECT_EQ(set.wepver, "0123456789ABCDE");
}

// The mode is compared as a number: -1 when no line has set it, 1 for a directory alone, 2 for one
// followed by LOCAL.
struct WeponCase {
    const char* lines;
    const char* wepdir;
    int wepmode;
};

TEST_F(ReadDef, WeponLine) {
    // The second word only has to begin with LOCAL, so LOCALDISK counts too. A WEPON line without
    // a directory leaves the earlier one in place, while a later line with a directory replaces
    // both values: E:\Y without LOCAL puts the mode back from 2 to 1.
    const WeponCase cases[] = {
        {"WEPON C:\\GAME LOCAL\n", "C:\\GAME", 2},
        {"WEPON C:\\GAME\n", "C:\\GAME", 1},
        {"WEPON C:\\GAME\tLOCAL\n", "C:\\GAME", 2},  // a tab separates words as a blank does
        {"WEPON\tDATA\n", "DATA", 1},
        {"WEPON\u3000DATA\n", "DATA", 1},
        {"wepon c:\\game local\n", "c:\\game", 2},
        {"WEPON C:\\GAME LOCALDISK\n", "C:\\GAME", 2},
        {"WEPON C:\\GAME REMOTE\n", "C:\\GAME", 1},
        {"WEPON\n", "", -1},
        {"WEPON", "", -1},
        {"WEPON D:\\X\nWEPON\n", "D:\\X", 1},
        {"WEPON D:\\X LOCAL\nWEPON E:\\Y\n", "E:\\Y", 1},
    };
    for (const WeponCase& c : cases) {
        set = Settings{};
        EXPECT_EQ(read(c.lines), 0) << c.lines;
        EXPECT_EQ(set.wepdir, c.wepdir) << c.lines;
        EXPECT_EQ(int(set.wepmode), c.wepmode) << c.lines;
    }
}

TEST_F(ReadDef, WeponLineAfterTheCommandLineSettledTheDirectory) {
    // This flag makes the reader pass over WEPON lines altogether: neither the directory nor the
    // mode may change, whether or not the line has a value.
    set.wepdirset = true;
    set.wepdir = "A:\\DATA";
    set.wepmode = WepMode::inuse;
    const std::string before = dump(set);
    EXPECT_EQ(read("WEPON C:\\GAME LOCAL\nWEPON\n"), 0);
    EXPECT_EQ(dump(set), before);
}

TEST_F(ReadDef, MailLine) {
    EXPECT_EQ(read("MAIL MAIL.TXT C:\\DOWN\n"), 0);
    EXPECT_EQ(set.mailfile, "MAIL.TXT");
    // The directory is stored with a backslash at its end, added only when it is not there yet, as
    // the next case shows.
    EXPECT_EQ(set.maildir, "C:\\DOWN\\");
    EXPECT_EQ(set.runmode, RunMode::download);

    set = Settings{};
    EXPECT_EQ(read("mail mail.txt c:\\down\\\n"), 0);
    EXPECT_EQ(set.mailfile, "mail.txt");
    EXPECT_EQ(set.maildir, "c:\\down\\");

    // 表 ends in the byte of a backslash, but it is no separator.
    set = Settings{};
    EXPECT_EQ(read("MAIL M.TXT D:\\表\n"), 0);
    EXPECT_EQ(set.maildir, "D:\\表\\");

    set = Settings{};
    EXPECT_EQ(read("MAIL M.TXT\n"), 0);
    EXPECT_EQ(set.mailfile, "M.TXT");
    // An absent directory stays empty. With a backslash added it would name the root of the drive
    // instead.
    EXPECT_EQ(set.maildir, "");
    EXPECT_EQ(set.runmode, RunMode::download);
}

TEST_F(ReadDef, MailLineAfterTheCommandLineNamedTheMailFile) {
    // The flag protects only the file name. The directory is still taken from the line, and the
    // run mode still changes from numbered to download.
    set.mailcmd = true;
    set.mailfile = "CMD.TXT";
    set.runmode = RunMode::numbered;
    EXPECT_EQ(read("MAIL M.TXT D:\\IN\n"), 0);
    EXPECT_EQ(set.mailfile, "CMD.TXT");
    EXPECT_EQ(set.maildir, "D:\\IN\\");
    EXPECT_EQ(set.runmode, RunMode::download);
}

TEST_F(ReadDef, LogLine) {
    EXPECT_EQ(read("LOG GAME.LOG 200\n"), 0);
    EXPECT_EQ(set.logfile, "GAME.LOG");
    EXPECT_EQ(set.logadd, 200);
    EXPECT_TRUE(set.logon);

    set = Settings{};
    // As with MAIL, only the name is protected: the number and the switch still come from the
    // line.
    set.logcmd = true;
    set.logfile = "CMD.LOG";
    EXPECT_EQ(read("LOG GAME.LOG 200\n"), 0);
    EXPECT_EQ(set.logfile, "CMD.LOG");
    EXPECT_EQ(set.logadd, 200);
    EXPECT_TRUE(set.logon);

    set = Settings{};
    EXPECT_EQ(read("LOG GAME.LOG -1\n"), 0);
    // A negative number gives the largest value of the field, as it does for the upper limits.
    EXPECT_EQ(set.logadd, 65535);

    set = Settings{};
    EXPECT_EQ(read("LOG\n"), 0);
    EXPECT_EQ(set.logfile, "");
    EXPECT_EQ(set.logadd, 0);
    EXPECT_TRUE(set.logon);
}

TEST_F(ReadDef, PilotLine) {
    EXPECT_EQ(read("PILOT ドーラー\n"), 0);
    EXPECT_EQ(set.pilotname, "ドーラー");
    EXPECT_TRUE(set.piloton);
    EXPECT_EQ(set.pilotfile, "");

    set = Settings{};
    // Several blanks count as one separator, and both words keep their case.
    EXPECT_EQ(read("PILOT Name  File.dat\n"), 0);
    EXPECT_EQ(set.pilotname, "Name");
    EXPECT_EQ(set.pilotfile, "File.dat");
    EXPECT_TRUE(set.piloton);
}

// Paths are held whole; a pilot's name is cut to its field.
TEST_F(ReadDef, LongTokensAreCutToTheirField) {
    const std::string longname(40, 'X');
    EXPECT_EQ(read("MAIL " + longname + " " + longname + "\nPILOT " + longname + "\n"), 0);
    EXPECT_EQ(set.mailfile, longname);
    EXPECT_EQ(set.maildir, longname + "\\");
    // The name keeps 31 of its 40 characters, while the two mail paths above keep all 40.
    EXPECT_EQ(set.pilotname, std::string(31, 'X'));
}

TEST_F(ReadDef, UnknownKeywordStopsWithEarlierLinesApplied) {
    // BEAM is in single-byte letters, so it is taken for a keyword and not for a weapon name.
    // Reading stops there: MAX before it stays applied, and MIN after it is never reached.
    EXPECT_EQ(read("MAX 5000\nBEAM RIFLE\nMIN 3\n"), 256);
    EXPECT_EQ(set.max, 5000u);
    EXPECT_EQ(set.min, 0u);
}

TEST_F(ReadDef, DigitOrQuoteLineStopsWithEarlierLinesApplied) {
    EXPECT_EQ(read("MAX 5000\n1996/05/01 12:00\nMIN 3\n"), 1);
    EXPECT_EQ(set.max, 5000u);
    EXPECT_EQ(set.min, 0u);

    set = Settings{};
    EXPECT_EQ(read("\"quoted\"\nMIN 3\n"), 1);
    EXPECT_EQ(set.min, 0u);
}

TEST_F(ReadDef, CommentsAreCut) {
    // The cut comes before a line is classified: 剣;Ｐ is left with 剣 alone, which is a type line,
    // so only that bit is set and no name is stored. No blank is needed before the semicolon, as
    // 2.10;x shows.
    EXPECT_EQ(read("MAX 5000 ; was 9000\nVER 2.10;x\n剣;Ｐ\n"), 0);
    EXPECT_EQ(set.max, 5000u);
    EXPECT_EQ(set.wepver, "2.10");
    EXPECT_EQ(set.bantype1, kSword);
    EXPECT_EQ(set.bancount, 0);
}

TEST_F(ReadDef, CarriageReturnsAreDropped) {
    // A carriage return that was kept would end up as the last byte of the pilot's file name.
    EXPECT_EQ(read(test::crlf("PILOT NAME FILE.DAT\nＰＡ\n")), 0);
    EXPECT_EQ(set.pilotfile, "FILE.DAT");
    ASSERT_EQ(set.bancount, 1);
    EXPECT_EQ(set.banlist[0], entry('-', "ＰＡ"));
}

// Pointers to members let one loop check whichever set and switch a line is meant to fill.
struct TypeLineCase {
    const char* line;
    TypeSet Settings::*set;
    TypeSet expected;
    bool Settings::*on;
};

TEST_F(ReadDef, TypeLines) {
    // A line is a type line when its first character, after any sign, is followed by a blank or
    // the end of the line. Later characters then count one by one even when they touch, so 白 突投
    // sets three bits, and a repeated one as in +Ｐ ＰＡ changes nothing. 槍 has no bit but still
    // makes a type line.
    const TypeLineCase cases[] = {
        {"+Ｐ Ａ\n", &Settings::firstneed1, kPA, &Settings::firstneedon},
        {"+Ｐ ＰＡ\n", &Settings::firstneed1, kPA, &Settings::firstneedon},
        {"+Ｐ\n", &Settings::firstneed1, kP, &Settings::firstneedon},
        {"+Ｐ", &Settings::firstneed1, kP, &Settings::firstneedon},
        {"-Ｐ  Ａ\n", &Settings::firstban1, kPA, &Settings::firstbanon},
        {"剣\n", &Settings::bantype1, kSword, &Settings::bantypeon},
        {"剣", &Settings::bantype1, kSword, &Settings::bantypeon},
        {"剣 \n", &Settings::bantype1, kSword, &Settings::bantypeon},
        {"白 突投\n", &Settings::bantype1, types({{1, 0}, {1, 1}, {1, 2}}), &Settings::bantypeon},
        {"槍\n", &Settings::bantype1, kNoTypes, &Settings::bantypeon},
        {"槍 剣\n", &Settings::bantype1, kSword, &Settings::bantypeon},
    };
    for (const TypeLineCase& c : cases) {
        set = Settings{};
        EXPECT_EQ(read(c.line), 0) << c.line;
        EXPECT_EQ(set.*c.set, c.expected) << c.line;
        // The work field holds the set of the line read last, which here is the only one.
        EXPECT_EQ(set.typework, c.expected) << c.line;
        // A type line even when it sets no bit: its switch is on, no name added.
        EXPECT_TRUE(set.*c.on) << c.line;
        EXPECT_EQ(set.bancount, 0) << c.line;
    }
}

TEST_F(ReadDef, TypeLinesOfOneKindFillTheirPairByTheFreeSlotRule) {
    // The first line takes the first slot and each later one goes into the second, replacing what
    // was there. Of the four, 白 stays in the first and 射, the last, is left in the second.
    EXPECT_EQ(read("+白\n+突\n+投\n+射\n"), 0);
    EXPECT_EQ(set.firstneed1, types({{1, 0}}));
    EXPECT_EQ(set.firstneed2, types({{1, 3}}));
    // Lines with a plus sign leave the other two pairs alone: the ban pair still has no types in
    // its first slot and all types in its second.
    EXPECT_EQ(set.firstban1, kNoTypes);
    EXPECT_EQ(set.firstban2, kAllTypes);
    EXPECT_EQ(set.bantype1, kNoTypes);

    set = Settings{};
    EXPECT_EQ(read("槍\n剣\nＰ\n"), 0);  // the empty set leaves the first slot free
    EXPECT_EQ(set.bantype1, kSword);
    EXPECT_EQ(set.bantype2, kP);

    set = Settings{};
    EXPECT_EQ(read("-Ｐ\n-Ａ\n"), 0);
    EXPECT_EQ(set.firstban1, kP);
    EXPECT_EQ(set.firstban2, kA);
}

// The entry is a std::string because it is put together by entry() and not written as a literal.
struct NameLineCase {
    const char* line;
    std::string entry;
};

TEST_F(ReadDef, NameLines) {
    // A name without a sign is stored with a minus. It runs up to the first byte that is not part
    // of a full-width character, so a line starting with a blank, a tab or an asterisk gives an
    // empty name, and so does an empty line. 白突投 consists of type letters, but with no blank after
    // the first it is a name. The last case has 18 characters, or 36 bytes, and keeps 15.
    const NameLineCase cases[] = {
        {"+ＰＡ\n", entry('+', "ＰＡ")},
        {"-ＰＡ\n", entry('-', "ＰＡ")},
        {"- Ｐ\n", entry('-', "")},  // the blank ends the name before it began
        {"-\n", entry('-', "")},
        {"+\n", entry('+', "")},
        {"ビームライフル\n", entry('-', "ビームライフル")},
        {"ビームライフル MK2\n", entry('-', "ビームライフル")},
        {"白突投\n", entry('-', "白突投")},
        {"ﾋﾞｰﾑ\n", entry('-', "")},  // half-width katakana are single bytes
        {" 剣\n", entry('-', "")},
        {"\t剣\n", entry('-', "")},
        {"*剣\n", entry('-', "")},
        {"\n", entry('-', "")},
        {";only a comment\n", entry('-', "")},
        {"ＰＡ;ＸＹ\n", entry('-', "ＰＡ")},
        {"ＰＡ", entry('-', "ＰＡ")},
        {"あいうえおかきくけこさしすせそたちつ\n", entry('-', "あいうえおかきくけこさしすせそ")},
    };
    for (const NameLineCase& c : cases) {
        set = Settings{};
        EXPECT_EQ(read(c.line), 0) << c.line;
        // Stops the test before an entry that was never stored is looked at.
        ASSERT_EQ(set.bancount, 1) << c.line;
        EXPECT_EQ(set.banlist[0], c.entry) << c.line;
        EXPECT_EQ(set.banlist[0].size(), 31u) << c.line;
        EXPECT_FALSE(set.firstneedon || set.firstbanon || set.bantypeon) << c.line;
    }
}

TEST_F(ReadDef, NameLinesAreStoredInOrder) {
    EXPECT_EQ(read("+ＰＡ\n\nＸＹ\n"), 0);
    ASSERT_EQ(set.bancount, 3);
    EXPECT_EQ(set.banlist[0], entry('+', "ＰＡ"));
    // The empty line takes a place of its own between the two names, and so counts towards the
    // list's limit.
    EXPECT_EQ(set.banlist[1], entry('-', ""));
    EXPECT_EQ(set.banlist[2], entry('-', "ＸＹ"));
}

TEST_F(ReadDef, OverlongLineIsReadWhole) {
    // A line past 255 bytes is one line: its tail is no line of its own.
    std::string first = "MAX 7" + std::string(250, ' ');
    ASSERT_EQ(first.size(), 255u);
    // The text joins the end of the 255-byte line, so it only follows the number 7 and sets no
    // lower limit.
    EXPECT_EQ(read(first + "MIN 9\n"), 0);
    EXPECT_EQ(set.max, 7u);
    EXPECT_EQ(set.min, 0u);

    set = Settings{};
    // Were the tail taken as a line, its leading digit would stop the reading with result 1 and
    // MIN 9 would not apply.
    EXPECT_EQ(read(first + "2001\nMIN 9\n"), 0);
    EXPECT_EQ(set.max, 7u);
    EXPECT_EQ(set.min, 9u);

    // A long comment stays a comment, and the rules after it apply.
    set = Settings{};
    EXPECT_EQ(read("MAX 7 ;" + std::string(300, 'x') + "2001\nMIN 9\n"), 0);
    EXPECT_EQ(set.min, 9u);
}

TEST_F(ReadDef, OverlongNameLineIsOneName) {
    std::string line;
    // 128 characters are 256 bytes, so a cut at 255 would fall in the middle of the last one.
    for (int i = 0; i < 128; ++i) line += "あ";
    EXPECT_EQ(read(line + "\n"), 0);
    ASSERT_EQ(set.bancount, 1);
    // 30 bytes are the first 15 characters. The rest is dropped and does not become a second
    // entry.
    EXPECT_EQ(set.banlist[0], entry('-', line.substr(0, 30)));
}

// The label names the case in messages, since a carriage return in the text itself would garble
// them.
struct LineEndCase {
    const char* what;
    std::string text;
};

TEST_F(ReadDef, EveryLineEndEndsALine) {
    // A lone CR, a lone LF and the pair each end exactly one line. Had CR LF counted as two, the
    // empty line between them would have added a blank name and the count would not be 1.
    const LineEndCase cases[] = {
        {"CR only", "MAX 7\rMIN 9\r-ＰＡ\r"},
        {"CR LF", "MAX 7\r\nMIN 9\r\n-ＰＡ\r\n"},
        {"mixed", "MAX 7\rMIN 9\n-ＰＡ\r\n"},
    };
    for (const LineEndCase& c : cases) {
        set = Settings{};
        EXPECT_EQ(read(c.text), 0) << c.what;
        EXPECT_EQ(set.max, 7u) << c.what;
        EXPECT_EQ(set.min, 9u) << c.what;
        ASSERT_EQ(set.bancount, 1) << c.what;
        EXPECT_EQ(set.banlist[0], entry('-', "ＰＡ")) << c.what;
    }
}

TEST_F(ReadDef, BlanksOfEditorsBetweenTypeLettersAndAfterNames) {
    EXPECT_EQ(read("+Ｐ\tＡ\n"), 0);
    EXPECT_EQ(set.firstneed1, kPA);
    set = Settings{};
    EXPECT_EQ(read("+Ｐ　Ａ\n"), 0);
    EXPECT_EQ(set.firstneed1, kPA);
    EXPECT_EQ(set.bancount, 0);
    set = Settings{};
    // The full-width blank and the full-width semicolon both end the name, although each is a
    // full-width character like those of the name itself.
    EXPECT_EQ(read("ＰＡ　\nＰＡ；旧型\n"), 0);
    ASSERT_EQ(set.bancount, 2);
    EXPECT_EQ(set.banlist[0], entry('-', "ＰＡ"));
    EXPECT_EQ(set.banlist[1], entry('-', "ＰＡ"));
}

TEST_F(ReadDef, SecondFileReplacesTheNameList) {
    EXPECT_EQ(read("MAX 5000\nＡＢ\nＣＤ\nＥＦ\n", "first.def"), 0);
    EXPECT_EQ(set.bancount, 3);
    // The name list starts again with each file, while limits add up: MAX from the first file
    // still holds after the second.
    EXPECT_EQ(read("MIN 10\nＸＹ\n", "second.def"), 0);
    ASSERT_EQ(set.bancount, 1);
    EXPECT_EQ(set.banlist[0], entry('-', "ＸＹ"));
    EXPECT_EQ(set.max, 5000u);
    EXPECT_EQ(set.min, 10u);

    // Even a file without names empties the list.
    EXPECT_EQ(read("MAX 1\n", "third.def"), 0);
    EXPECT_EQ(set.bancount, 0);
}

// Gives n lines of two characters each, which makes them names and not type lines. The second
// letter repeats after 26 lines, so with 50 lines some names occur twice, and each of them still
// takes a place.
std::string namelines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "名";
        text += static_cast<char>(0x82);
        text += static_cast<char>(0x60 + i % 26);  // Ａ to Ｚ
        text += '\n';
    }
    return text;
}

TEST_F(ReadDef, FiftyNamesFit) {
    EXPECT_EQ(read(namelines(50)), 0);
    EXPECT_EQ(set.bancount, 50);
    // A full list gives no warning. That comes only with the name after it.
    EXPECT_EQ(con.output(), "");
}

TEST_F(ReadDef, FiftyFirstNameEndsTheProgram) {
    try {
        read(namelines(50) + "\n");  // a blank line counts as a name too
        // Reached only if the read returns, which would mean that the extra name was accepted or
        // dropped silently.
        FAIL() << "no exit";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, -2);
        // A shell sees only the low eight bits of the status: -2 becomes 256 - 2 = 254.
        EXPECT_EQ(platform::shellstatus(e.status), 254);
    }
    EXPECT_EQ(con.output(), "WORNING : 禁止武器バッファ、オーバーフロー。\n");
    // The name that does not fit overwrites nothing: the fifty before it are still there in their
    // order.
    ASSERT_EQ(set.bancount, 50);
    for (int i = 0; i < 50; ++i) {
        std::string name = "名";
        name += static_cast<char>(0x82);
        name += static_cast<char>(0x60 + i % 26);
        EXPECT_EQ(set.banlist[i], entry('-', name)) << i;
    }
}

TEST(ReadDefText, WarningBytes) {
    // The overflow warning as the console shows it, in Shift-JIS.
    const std::string warning = "WORNING : 禁止武器バッファ、オーバーフロー。\n";
    // "WORNING : " takes ten bytes, so the two characters start at offset 10 with two bytes each.
    // In another encoding this fails, and the byte counts that the name tests rely on would be
    // wrong as well.
    EXPECT_EQ(warning.substr(10, 4), "\x8b\xd6\x8e\x7e");  // 禁止
}

}  // namespace
}  // namespace tavro
