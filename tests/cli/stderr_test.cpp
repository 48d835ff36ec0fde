// Standard error as a user sees it: the warnings of runs that would mislead
// without them, the reasons added to fatal messages that name no file or no
// cause, and nothing but the summary line that ends every check run and mail
// extraction on the runs that need neither. Standard output
// and the exit status stay what they are without these lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/mail_support.h"
#include "cli/rule_tournament.h"

namespace tavro::test {
namespace {

using Env = std::map<std::string, std::string>;
using Setup = std::function<void(TournamentRun&)>;

// One row of a table: how to fill the folder, what to run in it and what must come back. The rows
// are written as positional initialisers, so the order of the fields is part of every table; a new
// field belongs at the end with a default, as env has, or each row needs editing.
struct StderrCase {
    const char* what;
    Setup setup;  // the tournament's weapon data in DATA is always there
    std::vector<std::string> args;
    // An empty string is not the same as no value: "" demands that standard output stay empty, as
    // the row on the list file does, while std::nullopt leaves the output unchecked.
    std::optional<std::string> out;  // nothing: pinned by the tests of the run itself
    int status;
    std::string err;
    // Variables set for this run. The default lets the rows that need none end after err.
    Env env = {};
};

// Builds a new tournament for the row, lets setup change it, and only then runs the program in its
// folder, so nothing one row writes or deletes can reach the next. The checks are EXPECTs: a wrong
// output still has its status and standard error compared, and c.what tells which row failed.
void expectrun(const StderrCase& c) {
    TournamentRun r;
    c.setup(r);
    TavroRun run = runtavro(r.dir.path(), c.args, c.env);
    if (c.out) {
        EXPECT_EQ(run.out, *c.out) << c.what;
    }
    EXPECT_EQ(run.status, c.status) << c.what;
    // The whole text is compared, so an additional line, a lost one or a warning printed after the
    // summary instead of before it fails the row.
    EXPECT_EQ(run.err, c.err) << c.what;
}

// The same AK serves checked and unchecked runs: it passes when the weapon data is named
// (kOnePassed) and is merely listed when it is not (kOneUnchecked).
void oneak(TournamentRun& r) { r.write("A.DAT", r.rifleak()); }

// A mail holding a single AK under a form C header. No AK file is written beside it, so whatever
// the run finds comes from the mail.
void mailofone(TournamentRun& r) { r.write("mail.txt", headerC("95/03/12 21:33", "TARO") + mailak(r.rifleak())); }

// The summary lines of the runs below.
const std::string kOneUnchecked = "tavro: 0 checked, 0 passed, 0 refused, 1 listed unchecked\n";
const std::string kOnePassed = "tavro: 1 checked, 1 passed, 0 refused\n";
// Fits the two AKs of the tournament setup below, where B.DAT is the refused one; a third AK there
// would change these counts.
const std::string kOneRefused = "tavro: 2 checked, 1 passed, 1 refused (see _TAVRO.ERR)\n";
const std::string kNoneFound = "tavro: 0 found, 0 saved\n";

// The pieces join into a single line with one newline at its end. The sorted list tests spell the
// same text out as kUnchecked, so a change of wording has to be made in both places.
const std::string kNoWeaponData =
    "tavro: no weapon data: the AKs were listed without any check; name the weapon data directory with -W, a "
    "WEPON line of the definition file, or JV_DAT\n";

// Warnings come before the summary line and leave the exit status as it would be. TAVRO_QUIET=1
// removes both: its rows expect an empty standard error, while the value "yes" changes nothing.
TEST(Warnings, ForRunsThatWouldMislead) {
    const StderrCase cases[] = {
        {"no weapon data named anywhere", oneak, {"-S0"}, "." + kNoAbnormality, 0, kNoWeaponData + kOneUnchecked},
        {"silenced by TAVRO_QUIET=1", oneak, {"-S0"}, "." + kNoAbnormality, 0, "", {{"TAVRO_QUIET", "1"}}},
        {"TAVRO_QUIET other than 1 silences nothing", oneak, {"-S0"}, "." + kNoAbnormality, 0,
         kNoWeaponData + kOneUnchecked, {{"TAVRO_QUIET", "yes"}}},
        {"-W alone switches the weapon data off on purpose", oneak, {"-S0", "-W"}, "." + kNoAbnormality, 0,
         kOneUnchecked},
        {"JV_DAT names the weapon data", oneak, {"-S0"}, "." + kNoAbnormality, 0, kOnePassed, {{"JV_DAT", "DATA"}}},
        {"an unquoted pattern the shell expanded",
         [](TournamentRun& r) {
             // Three AKs lie in the folder, but the last pattern, C.DAT, replaces the other two.
             // That is why the row expects a single dot and "1 checked" after a warning that
             // counts 3 patterns.
             r.write("A.DAT", r.rifleak());
             r.write("B.DAT", r.rifleak());
             r.write("C.DAT", r.rifleak());
         },
         {"-S0", "-WDATA", "A.DAT", "B.DAT", "C.DAT"}, "." + kNoAbnormality, 0,
         "tavro: 3 AK file patterns on the command line; only the last, C.DAT, is used (a pattern the shell "
         "expanded? quote it: '*.DAT')\n" +
             kOnePassed},
        {"a download directory that is not there",
         [](TournamentRun& r) { r.write("mail.txt", headerC("95/03/12 21:33", "TARO")); },
         {"-S0", "-WDATA", "-Mmail.txt", "NODIR\\"}, kMailRead, 0,
         "tavro: the download directory NODIR\\ does not exist: no AK can be saved there\n" + kNoneFound},
        {"a download directory that is there",
         [](TournamentRun& r) {
             // The mail has a header and no AK, so the summary is "0 found, 0 saved" here as in
             // the row before. The two rows differ in the directory alone, and with it in the
             // warning.
             r.write("mail.txt", headerC("95/03/12 21:33", "TARO"));
             makedir(r.dir.file("DOWN"));
         },
         {"-S0", "-WDATA", "-Mmail.txt", "down\\"}, kMailRead, 0, kNoneFound},
        // A mistyped definition file becomes the mail file, and a later -M
        // puts another mail file in its place: the rules would be lost unseen.
        {"a definition file that cannot be opened, then -M",
         [](TournamentRun& r) { r.write("mail.txt", headerC("95/03/12 21:33", "TARO")); },
         {"-S0", "-WDATA", "CUP.DFE", "-Mmail.txt"}, kMailRead, 0,
         "tavro: CUP.DFE: taken for a mail file, as it cannot be opened: No such file or directory\n" + kNoneFound},
        {"a definition file that cannot be opened, alone", oneak, {"-S0", "-WDATA", "CUP.DFE"},
         "ファイル読み込み失敗。:CUP.DFE\n", 255,
         "tavro: CUP.DFE: taken for a mail file, as it cannot be opened: No such file or directory\n"
         "tavro: CUP.DFE: No such file or directory\n"},
        {"a directory in place of the definition file",
         [](TournamentRun& r) { makedir(r.dir.file("RULES")); },
         {"-S0", "-WDATA", "RULES"}, "ファイル読み込み失敗。:RULES\n", 255,
         "tavro: RULES: taken for a mail file, as it cannot be opened: Is a directory\n"
         "tavro: RULES: Is a directory\n"},
        {"a mail file found in the game's mail directory",
         [](TournamentRun& r) {
             makedir(r.dir.file("game"));
             makedir(r.dir.file("game/mail"));
             // Six filler lines stand before the one that matters, whose text after the comma is
             // the mail directory, written with backslashes. QZ46 in the row's environment leads
             // the run to this folder.
             r.write("game/QZ46.DTF", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nKelsorn,game\\mail\\\r\n");
             // TODAY.TXT lies only in game/mail, while the run asks for today.txt. If the search
             // there failed, the line "taken for a mail file, as it cannot be opened" would
             // appear, so the bare summary shows that the file was found.
             r.write("game/mail/TODAY.TXT", "");
         },
         {"-S0", "-WDATA", "today.txt"}, kMailRead, 0, kNoneFound, {{"QZ46", "game"}}},
        {"an unknown option", oneak, {"-x"}, "Option Error !! :-X\n", 255,
         "tavro: -x: no such option (tavro --help lists them)\n"},
        {"a pattern matching nothing", oneak, {"-S0", "-WDATA", "NONE*.DAT"}, usagescreen(), 0,
         "tavro: NONE*.DAT: no file matches the pattern\n"},
        {"a pattern whose folder is not there", oneak, {"-S0", "-WDATA", "ENTRIES/*.DAT"}, usagescreen(), 0,
         "tavro: ENTRIES/*.DAT: the folder ENTRIES/ does not exist\n"},
        {"a pattern matching nothing, quietly", oneak, {"-S0", "-WDATA", "NONE*.DAT"}, usagescreen(), 0, "",
         {{"TAVRO_QUIET", "1"}}},
    };
    for (const StderrCase& c : cases) expectrun(c);
}

// Each of these runs ends early with a non-zero status, so no summary line is expected. Standard
// output keeps its message, and standard error adds the file and the cause. The last row shows
// that TAVRO_QUIET=1, which silences warnings, does not remove such a reason.
TEST(Warnings, FatalMessagesGetTheirFileAndReason) {
    // Makes a setup that takes one file away from the complete weapon data. The returned lambda
    // copies the pointer, not the text, so pass string literals, which outlive the table.
    auto without = [](const char* file) {
        return [file](TournamentRun& r) {
            r.write("A.DAT", r.rifleak());
            // If the file was not there to delete, the row would prove nothing, hence the check.
            // ASSERT_EQ leaves only this lambda: expectrun goes on to run the program all the
            // same.
            ASSERT_EQ(::unlink(r.dir.file(file).c_str()), 0) << file;
        };
    };
    const StderrCase cases[] = {
        {"the game log", oneak, {"-S0", "-WDATA", "-LNOLOG.LOG"}, "ログファイル読み込み失敗。\n", 255,
         "tavro: NOLOG.LOG: No such file or directory\n"},
        {"the weapon version file", without("DATA/WVER.$$$"), {"-S0", "-WDATA"},
         "武器バージョンファイルが見つかりません。 \n", 1, "tavro: DATA\\WVER.$$$: No such file or directory\n"},
        {"a parts catalogue", without("DATA/COMP.CAT"), {"-S0", "-WDATA"}, "データが見つかりません。:DATA\\COMP.CAT \n", 1,
         "tavro: DATA\\COMP.CAT: No such file or directory\n"},
        {"the weapon data for the weapon list", without("DATA/WEPON.DAT"), {"-S0", "-WDATA", "-CHK"},
         "武器データが見つかりません。:DATA\\WEPON.DAT \n", 1, "tavro: DATA\\WEPON.DAT: No such file or directory\n"},
        {"the list file",
         [](TournamentRun& r) {
             r.write("A.DAT", r.rifleak());
             // A directory under the list file's name cannot be opened for writing by any user,
             // root included, which a read-only file would not guarantee.
             makedir(r.dir.file("_TAVRO.LST"));
         },
         {"-S0", "-WDATA"}, "", 255, "tavro: _TAVRO.LST: Is a directory\n"},
        {"the mail file", oneak, {"-S0", "-WDATA", "-MNONE.TXT"}, "ファイル読み込み失敗。:NONE.TXT\n", 255,
         "tavro: NONE.TXT: No such file or directory\n"},
        {"an ID that is too long",
         [](TournamentRun& r) { r.write("A.DAT", r.rifleak().set(field::id, "ABCDEFGHIJKLMNOPQ")); },
         {"-S0", "-WDATA"}, "IDが長すぎます。:ABCDEFGHIJKLMNOPQ\n", 255, "tavro: A.DAT: the ID is longer than 16 bytes\n"},
        {"limits that contradict each other", oneak, {"-S0", "-MAX500", "-MIN1000"}, "定義ファイルの内容がおかしいです。\n", 1,
         "tavro: MAX 500 is below MIN 1000\n"},
        {"too many name lines", [](TournamentRun& r) { r.write("CUP.DEF", std::string(51, '\n')); },
         {"-S0", "CUP.DEF"}, "WORNING : 禁止武器バッファ、オーバーフロー。\n", 254,
         "tavro: CUP.DEF:1: a blank line (or one of a comment only) bans the empty name: every AK with an empty slot is "
         "refused\ntavro: CUP.DEF: 49 more lines ban or require the empty name: 2 3 4 5 6 7 8 9 10 11 ...\n"
         "tavro: CUP.DEF:51: a 51st name line (blank and comment lines count as name lines)\n"},
        // The pilot's AK is not in the mail, and the run says it could not
        // read the mail: the reason tells what happened.
        {"no AK of the filtered pilot", mailofone, {"-S0", "-Mmail.txt", "-PILOTNONE"},
         ".\n対象データが存在しません。\nファイル読み込み失敗。:MAIL.TXT\n", 255,
         "tavro: no AK of the pilot NONE in the mail\n"},
        {"the work file", mailofone, {"-S0", "-Mmail.txt"},
         ".\nファイルの書き込みに失敗しました。 :NODIR\\_TAVRO.$$$\n", 255,
         "tavro: NODIR\\_TAVRO.$$$: No such file or directory\n", {{"TEMP", "NODIR"}}},
        {"reasons are no warnings: TAVRO_QUIET keeps them", oneak, {"-S0", "-WDATA", "-LNOLOG.LOG"},
         "ログファイル読み込み失敗。\n", 255, "tavro: NOLOG.LOG: No such file or directory\n", {{"TAVRO_QUIET", "1"}}},
    };
    for (const StderrCase& c : cases) expectrun(c);
}

// The runs that go as the user meant print nothing on standard error but
// the summary line of a check run or mail extraction.
TEST(Warnings, NoneOnRunsThatGoAsMeant) {
    // Two AKs that differ only in B.DAT's weight of 1, which gets it refused with or without
    // CUP.DEF or GAME.LOG. A.DAT must pass in every row that uses this setup, so the limit and the
    // name in CUP.DEF and the sums in GAME.LOG have to suit the rifle AK; otherwise kOneRefused no
    // longer holds.
    auto tournament = [](TournamentRun& r) {
        r.write("A.DAT", r.rifleak());
        r.write("B.DAT", r.rifleak().set(field::weight, "1"));
        r.write("CUP.DEF", "MAX 14000\n-シールド\n");
        r.write("GAME.LOG", rankingline("ブレイド", 0, 0, 0, 0, kRiflePrice + 3000) + moneyline("ケイ", kRiflePrice + 3000, 0));
    };
    // The second AK needs its own ID, so that two files are saved, and its own pilot, so that
    // -PILOTジョウ picks one of the two: "1 found, 1 saved" instead of "2 found, 2 saved".
    auto mail = [](TournamentRun& r) {
        r.write("mail.txt", headerC("95/03/12 21:33", "TARO") + mailak(r.rifleak()) + "\n" +
                                headerC("95/03/13 21:33", "JIRO") +
                                mailak(r.rifleak().set(field::id, "AK000002").set(field::pilot, "ジョウ")));
    };
    // All of these end with status 0. The two help screens check and extract nothing, so their
    // standard error is empty. The prompted extraction meets the end of its input before an
    // answer, and both AKs count as not chosen rather than as an error.
    const StderrCase cases[] = {
        {"no argument: the usage screen", oneak, {}, usagescreen(), 0, ""},
        {"the definition file help", oneak, {"-?"}, std::nullopt, 0, ""},
        {"every AK passes", oneak, {"-S0", "-WDATA"}, "." + kNoAbnormality, 0, kOnePassed},
        {"findings", tournament, {"-S0", "-WDATA", "CUP.DEF"}, "..異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n", 0,
         kOneRefused},
        {"the sorted list", tournament, {"-S2", "-WDATA"}, std::nullopt, 0, kOneRefused},
        {"the game log", tournament, {"-S0", "-WDATA", "-LGAME.LOG"}, std::nullopt, 0, kOneRefused},
        {"the weapon list", tournament, {"-S0", "-WDATA", "-CHK", "-CＢ"}, std::nullopt, 0, kOneRefused},
        {"an automatic download", mail, {"-S0", "-WDATA", "-Mmail.txt"}, std::nullopt, 0, "tavro: 2 found, 2 saved\n"},
        // The header line of form C begins with digits: without headers it
        // is an AK's first line, and takes the AK's lines with it.
        {"a numbered extraction", mail, {"-S0", "-WDATA", "-Nmail.txt"}, std::nullopt, 0, kNoneFound},
        {"the pilot filter", mail, {"-S0", "-WDATA", "-Mmail.txt", "-PILOTジョウ"}, std::nullopt, 0,
         "tavro: 1 found, 1 saved\n"},
        {"a prompted extraction at the end of input", mail, {"-S0", "-WDATA", "mail.txt"}, std::nullopt, 0,
         "tavro: 2 found, 0 saved, 2 not chosen\n"},
    };
    for (const StderrCase& c : cases) expectrun(c);
}

}  // namespace
}  // namespace tavro::test
