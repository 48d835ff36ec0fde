// The command line into the settings: options, plain arguments, limits, the
// mail file's lookup in the game's directory and the weapon data directory.
#include "driver/cmdline.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/exit.h"
#include "platform/host.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

using test::TempDir;
using test::writebytes;

class CommandLine : public ::testing::Test {
protected:
    TempDir dir{true};
    platform::BufferConsole con{"k"};
    RunContext ctx{con};

    void SetUp() override {
        for (const char* v : {"QZ46", "JV_DAT", "JVF", "JV46"}) test::unsetvar(v);
    }
    std::vector<std::string> read(std::vector<std::string> args) {
        readargs(ctx, args);
        return args;
    }
    // The exit status the program ends with, or 0 when it goes on.
    int status(std::vector<std::string> args) {
        try {
            readargs(ctx, args);
        } catch (const platform::ProgramExit& e) {
            return e.status;
        }
        return 0;
    }
};

TEST_F(CommandLine, NumbersAreReadRightAfterTheOptionWord) {
    auto args = read({"-max5000", "/MIN100", "-WINMAX70000", "-winmin3", "-RANGE3"});
    EXPECT_EQ(args[0], "-MAX5000");  // upper-cased in place
    EXPECT_EQ(ctx.set.max, 5000u);
    EXPECT_EQ(ctx.set.min, 100u);
    EXPECT_EQ(ctx.set.winmax, 4464);  // low 16 bits of 70000
    EXPECT_EQ(ctx.set.winmin, 3);
    EXPECT_TRUE(ctx.set.rangeon);
    EXPECT_EQ(ctx.set.range, 3);
}

TEST_F(CommandLine, RangeWithoutNumberOrZeroIsNine) {
    for (const char* arg : {"-RANGE", "-RANGE0", "-rangex"}) {
        RunContext fresh(con);
        std::vector<std::string> args{arg};
        readargs(fresh, args);
        EXPECT_TRUE(fresh.set.rangeon) << arg;
        EXPECT_EQ(fresh.set.range, 9) << arg;
    }
}

TEST_F(CommandLine, SwitchOptions) {
    read({"-CHK", "-MTL", "-QY"});
    EXPECT_TRUE(ctx.set.chk);
    EXPECT_TRUE(ctx.set.mtlkeep);
    EXPECT_EQ(ctx.set.overwrite, Overwrite::yes);
    read({"-qn", "-S3"});
    EXPECT_EQ(ctx.set.overwrite, Overwrite::no);
    EXPECT_EQ(ctx.set.sortmode, SortMode::id);
}

TEST_F(CommandLine, SortModeIsTheNextByteMinusZero) {
    read({"-S"});  // the terminating zero byte minus "0", as one byte
    EXPECT_EQ(ctx.set.sortmode, static_cast<SortMode>(static_cast<uint8_t>(0 - '0')));
    read({"-S0"});
    EXPECT_EQ(ctx.set.sortmode, SortMode::unsorted);
}

TEST_F(CommandLine, PilotTakesTheRestAndAnOptionalFile) {
    // ヂ is 0x83 0x61 and ナ 0x83 0x69: their trail bytes are "a" and "i",
    // and stay so, while the ASCII letters of the name are upper-cased.
    read({"-pilotヂkナ", "latest.dat"});
    EXPECT_TRUE(ctx.set.piloton);
    EXPECT_EQ(ctx.set.pilotname, "ヂKナ");
    EXPECT_EQ(ctx.set.pilotfile, "latest.dat");  // taken as written
}

// The names that -W, -M, -N and -L carry keep their double-byte characters
// whole, as -PILOT's does: デ (0x83 0x66), フ (0x83 0x74), ト (0x83 0x67)
// end in "f", "t" and "g", which the byte rule would turn into ェ, サ, ォ.
TEST_F(CommandLine, NamesInOptionsKeepTheirDoubleByteCharacters) {
    const struct {
        const char* arg;
        std::string Settings::*field;
        const char* stored;
        const char* inplace;  // the argument as the command line leaves it
    } cases[] = {
        {"-W武装データ", &Settings::wepdir, "武装データ", "-W武装データ"},
        {"-wdata\\デ", &Settings::wepdir, "DATA\\デ", "-WDATA\\デ"},
        {"-Mメールフォト.txt", &Settings::mailfile, "メールフォト.TXT", "-Mメールフォト.TXT"},
        {"/nメールフォト.txt", &Settings::mailfile, "メールフォト.TXT", "/Nメールフォト.TXT"},
        {"-lゲームログ.log", &Settings::logfile, "ゲームログ.LOG", "-Lゲームログ.LOG"},
        {"-pilotヂkナ", &Settings::pilotname, "ヂKナ", "-PILOTヂKナ"},
    };
    for (const auto& c : cases) {
        RunContext fresh(con);
        std::vector<std::string> args{c.arg};
        readargs(fresh, args);
        EXPECT_EQ(fresh.set.*c.field, c.stored) << c.arg;
        EXPECT_EQ(args[0], c.inplace) << c.arg;
    }
    // The other options keep the byte rule, trail bytes included: -C's type
    // letters and the text of an unknown option.
    EXPECT_EQ(status({"-Xヂ"}), -1);
    EXPECT_EQ(con.output(), "Option Error !! :-Xア\n");
}

TEST_F(CommandLine, PilotFileIsNotTakenFromAnOption) {
    read({"-PILOTKEI", "-S0"});
    EXPECT_EQ(ctx.set.pilotname, "KEI");
    EXPECT_EQ(ctx.set.pilotfile, "");
    EXPECT_EQ(ctx.set.sortmode, SortMode::unsorted);
}

TEST_F(CommandLine, WeaponTypeSetsGoToTheirPairsByTheFreeSlotRule) {
    // Ｂ (8261) and Ｒ (8271) reach typebit as 8241 and 8251 after upper-casing.
    read({"-CＢＲ", "-CＭ+", "-CＧ-", "-CＢ"});
    EXPECT_TRUE(ctx.set.bantypeon);
    EXPECT_EQ(ctx.set.bantype1, (TypeSet{0x0030, 0, 0, 0}));
    EXPECT_EQ(ctx.set.bantype2, (TypeSet{0x0010, 0, 0, 0}));
    EXPECT_TRUE(ctx.set.firstneedon);
    EXPECT_EQ(ctx.set.firstneed1, (TypeSet{0x0040, 0, 0, 0}));
    EXPECT_EQ(ctx.set.firstneed2, kAllTypes);
    EXPECT_TRUE(ctx.set.firstbanon);
    EXPECT_EQ(ctx.set.firstban1, (TypeSet{0x0400, 0, 0, 0}));
}

TEST_F(CommandLine, WeaponDirectoryOption) {
    read({"-Wdata"});
    EXPECT_TRUE(ctx.set.wepdirset);
    EXPECT_EQ(ctx.set.wepdir, "DATA");
    EXPECT_EQ(ctx.set.wepmode, WepMode::inuse);
    read({"-W"});
    EXPECT_EQ(ctx.set.wepdir, "");
    EXPECT_EQ(ctx.set.wepmode, WepMode::off);
}

TEST_F(CommandLine, MailOptionsAndTheirDirectories) {
    read({"-Mmail.txt", "c:\\down"});
    EXPECT_TRUE(ctx.set.mailcmd);
    EXPECT_EQ(ctx.set.runmode, RunMode::download);
    EXPECT_EQ(ctx.set.mailfile, "MAIL.TXT");
    EXPECT_EQ(ctx.set.maildir, "c:\\down");

    RunContext apart(con);
    std::vector<std::string> m{"-M", "c:\\down"};
    readargs(apart, m);  // -M written apart takes the next argument as the directory
    EXPECT_EQ(apart.set.mailfile, "");
    EXPECT_EQ(apart.set.maildir, "c:\\down");

    RunContext numbered(con);
    std::vector<std::string> n{"-N", "mail.txt"};
    readargs(numbered, n);  // -N written apart takes it as the mail file
    EXPECT_TRUE(numbered.set.numbered);
    EXPECT_EQ(numbered.set.runmode, RunMode::numbered);
    EXPECT_EQ(numbered.set.mailfile, "mail.txt");
    EXPECT_EQ(numbered.set.maildir, "");

    RunContext both(con);
    std::vector<std::string> nb{"-Nmail.txt", "out"};
    readargs(both, nb);
    EXPECT_EQ(both.set.mailfile, "MAIL.TXT");
    EXPECT_EQ(both.set.maildir, "out");
}

TEST_F(CommandLine, MailNamesThatSpellAnotherOption) {
    read({"-MAXES.TXT"});  // -M with AXES.TXT is -MAX
    EXPECT_EQ(ctx.set.runmode, RunMode::check);
    EXPECT_EQ(ctx.set.max, 0u);
    read({"-Mtlog.txt"});
    EXPECT_TRUE(ctx.set.mtlkeep);
    EXPECT_EQ(ctx.set.runmode, RunMode::check);
}

TEST_F(CommandLine, LogOption) {
    read({"-Lgame.log"});
    EXPECT_TRUE(ctx.set.logcmd);
    EXPECT_TRUE(ctx.set.logon);
    EXPECT_EQ(ctx.set.logfile, "GAME.LOG");
}

TEST_F(CommandLine, UnknownOptionEndsTheProgram) {
    EXPECT_EQ(status({"-S0", "-x"}), -1);
    EXPECT_EQ(con.output(), "Option Error !! :-X\n");
    EXPECT_EQ(con.errors(), "tavro: -x: no such option (tavro --help lists them)\n");
}

TEST_F(CommandLine, LoneSignIsAnUnknownOption) {
    EXPECT_EQ(status({"-"}), -1);
    EXPECT_EQ(con.output(), "Option Error !! :-\n");
    EXPECT_EQ(con.errors(), "tavro: -: no such option (tavro --help lists them)\n");
}

// "/" begins an option, as on DOS, unless the host writes paths with it and
// the argument is one: it holds a second "/", or names something that is
// there.
TEST_F(CommandLine, SlashBeginsAnOptionOrAHostPath) {
    read({"/S2", "/chk", "/Mmail.txt"});
    EXPECT_EQ(ctx.set.sortmode, SortMode::value);
    EXPECT_TRUE(ctx.set.chk);
    EXPECT_EQ(ctx.set.mailfile, "MAIL.TXT");
    if (platform::buildsystem() != platform::System::posix) {
        EXPECT_EQ(status({"/home/taro/down/"}), -1);
        return;
    }
    read({"/Mmail.txt", "/home/taro/down/", "/PILOTKEI", "/dev/null"});
    EXPECT_EQ(ctx.set.maildir, "/home/taro/down/");
    EXPECT_EQ(ctx.set.pilotfile, "/dev/null");
    // No definition file opens at either: each is the mail file, its last
    // three bytes upper-cased.
    read({"/home/taro/大会/第1回/cup.def", "-S0"});
    EXPECT_EQ(ctx.set.mailfile, "/home/taro/大会/第1回/cup.DEF");
    EXPECT_EQ(ctx.set.sortmode, SortMode::unsorted);
    read({"/tmp"});
    EXPECT_EQ(ctx.set.mailfile, "/TMP");
}

TEST_F(CommandLine, HelpOptionShowsTheDefinitionHelpAndEnds) {
    EXPECT_EQ(status({"-?", "-x"}), 0);
    EXPECT_NE(con.output().find("RANGE 数値"), std::string::npos);
    EXPECT_EQ(con.output().find("Option Error"), std::string::npos);
}

TEST_F(CommandLine, PlainArgumentsByTheirLastThreeCharacters) {
    auto args = read({"abc.da1"});
    EXPECT_EQ(args[0], "abc.DA1");
    EXPECT_EQ(ctx.akpattern, "abc.DA1");
    // Not an AK pattern, and no definition file: a mail file, with its directory.
    read({"mail.txt", "down"});
    EXPECT_EQ(ctx.set.mailfile, "mail.TXT");
    EXPECT_EQ(ctx.set.maildir, "down");
    EXPECT_EQ(ctx.set.runmode, RunMode::prompted);
}

TEST_F(CommandLine, DefinitionFileArgumentFillsTheSettings) {
    writebytes("CUP.DEF", "MAX 9000\r\nWEIGHTMAX 6000\r\n");
    read({"cup.def"});
    EXPECT_EQ(ctx.set.max, 9000u);
    EXPECT_EQ(ctx.set.weightmax, 6000);
    EXPECT_EQ(ctx.set.runmode, RunMode::check);
    EXPECT_EQ(ctx.set.mailfile, "");
}

TEST_F(CommandLine, LaterArgumentsOverrideEarlierOnes) {
    writebytes("CUP.DEF", "MAX 9000\r\nWEPON RULEDIR\r\n");
    read({"-MAX100", "cup.def", "-Wown"});
    EXPECT_EQ(ctx.set.max, 9000u);
    EXPECT_EQ(ctx.set.wepdir, "OWN");

    RunContext before(con);
    std::vector<std::string> args{"-Wown", "cup.def", "-MAX100"};
    readargs(before, args);
    EXPECT_EQ(before.set.max, 100u);
    EXPECT_EQ(before.set.wepdir, "OWN");  // the WEPON line changes nothing after -W
}

TEST_F(CommandLine, InconsistentLimitsAreRefused) {
    EXPECT_EQ(status({"-MIN1000"}), 0);  // the default max is 134217727
    EXPECT_EQ(status({"-MAX500", "-MIN1000"}), 256);
    EXPECT_EQ(con.output(), "定義ファイルの内容がおかしいです。\n");
}

TEST_F(CommandLine, LimitsCompareAsUnsignedNumbers) {
    // -1 is the largest unsigned value, so it is no lower limit below 1000.
    EXPECT_EQ(status({"-MAX-1", "-MIN1000"}), 0);
    writebytes("W.DEF", "WEIGHTMIN 3000\r\nWEIGHTMAX 2000\r\n");
    EXPECT_EQ(status({"w.def"}), 256);
}

TEST_F(CommandLine, MailFileIsLookedUpInTheGameDirectory) {
    ASSERT_TRUE(test::makedir("game"));
    writebytes("game/QZ46.DTF", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nKelsorn,MAILBOX\\,x\r\n");
    test::setvar("QZ46", "game");
    read({"-Mtoday.txt"});
    EXPECT_EQ(ctx.set.mailfile, "MAILBOX\\TODAY.TXT");
}

TEST_F(CommandLine, MailFileThatExistsIsNotLookedUp) {
    writebytes("TODAY.TXT", "mail\r\n");
    writebytes("QZ46.DTF", "1\n2\n3\n4\n5\n6\nK,ELSEWHERE\\\n");
    read({"-Mtoday.txt"});
    EXPECT_EQ(ctx.set.mailfile, "TODAY.TXT");
}

TEST_F(CommandLine, GameDirectoryFileIsFoundInTheCurrentDirectoryWithoutQz46) {
    writebytes("QZ46.DTF", "1\n2\n3\n4\n5\n6\nK,BOX\\\n");
    read({"-Mtoday.txt"});
    EXPECT_EQ(ctx.set.mailfile, "BOX\\TODAY.TXT");
}

TEST_F(CommandLine, WeaponDirectoryFromTheEnvironmentInItsOrder) {
    test::setvar("JVF", "jvf");
    test::setvar("JV46", "jv46");
    completewepdir(ctx.set, {});
    EXPECT_EQ(ctx.set.wepdir, "jvf");
    EXPECT_EQ(ctx.set.wepmode, WepMode::inuse);
    EXPECT_TRUE(ctx.set.wepdirset);

    Settings off;
    off.wepmode = WepMode::off;  // -W without a directory: no variable is read
    completewepdir(off, {});
    EXPECT_EQ(off.wepdir, "");
    EXPECT_EQ(off.wepmode, WepMode::off);

    Settings none;
    for (const char* v : {"JVF", "JV46"}) test::unsetvar(v);
    completewepdir(none, {});
    EXPECT_EQ(none.wepmode, WepMode::unsettled);
}

// Paths are held whole, as the host holds them; a pilot's name keeps the
// 31 bytes of its field.
TEST_F(CommandLine, PathsAreHeldWholeAndNamesAreCutToTheirFields) {
    const std::string dir = "taro/kelsorn/tournaments/2027-spring/";
    read({"-M" + dir + "entries.eml", dir + "down/", "-W" + dir + "data", "-L" + dir + "game.log",
          "-PILOTabcdefghijklmnopqrstuvwxyz0123456789", dir + "pilot/latest.dat", dir + "*.DAT"});
    const std::string upper = "TARO/KELSORN/TOURNAMENTS/2027-SPRING/";
    EXPECT_EQ(ctx.set.mailfile, upper + "ENTRIES.EML");
    EXPECT_EQ(ctx.set.maildir, dir + "down/");
    EXPECT_EQ(ctx.set.wepdir, upper + "DATA");
    EXPECT_EQ(ctx.set.logfile, upper + "GAME.LOG");
    EXPECT_EQ(ctx.set.pilotfile, dir + "pilot/latest.dat");
    EXPECT_EQ(ctx.akpattern, dir + "*.DAT");
    EXPECT_EQ(ctx.set.pilotname, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");

    read({"-Mabcdefghijklmnopqrstuvwxyz0123456789.txt"});
    EXPECT_EQ(ctx.set.mailfile, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT");
    test::setvar("JV_DAT", dir + "data");
    Settings fromenv;
    completewepdir(fromenv, {});
    EXPECT_EQ(fromenv.wepdir, dir + "data");
    test::unsetvar("JV_DAT");
}

}  // namespace
}  // namespace tavro
