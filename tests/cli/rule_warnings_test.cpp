// Rules files as people write them: what the reader cannot mean to do is
// said on standard error with the file and the line, and the readings that
// were plainly wrong give the rules their writer meant.
#include <gtest/gtest.h>

#include "cli/rule_tournament.h"

namespace tavro::test {
namespace {

const std::string kPassed = "tavro: 1 checked, 1 passed, 0 refused\n";
const std::string kRefused = "tavro: 1 checked, 0 passed, 1 refused (see _TAVRO.ERR)\n";

struct WarningCase {
    const char* def;
    std::string warning;  // what comes before the run's summary
    std::string summary = kPassed;
    int status = 0;
};

TEST(RuleWarnings, LinesThatDoWhatTheirWriterCannotMean) {
    const std::string empty = " the empty name: every AK with an empty slot is refused\n";
    const WarningCase cases[] = {
        // Rules that stop at a word that is no keyword are a mail file that
        // holds no mail: said, and the run ends with 1.
        {"MAX 14000\nMIN 100\nSPEEDMAX 50\n",
         "tavro: CUP.DEF:3: SPEEDMAX is no keyword: the file is read as a mail file, so none of its rules apply\n"
         "tavro: CUP.DEF: no header line and no AK in it: the file holds no mail\n",
         "tavro: 0 found, 0 saved\n", 1},
        {"WEAPON DATA\n",
         "tavro: CUP.DEF:1: WEAPON is no keyword: the file is read as a mail file, so none of its rules apply\n"
         "tavro: CUP.DEF: no header line and no AK in it: the file holds no mail\n",
         "tavro: 0 found, 0 saved\n", 1},
        {"MAX 14000\n\nMIN 100\n\n",
         "tavro: CUP.DEF:2: a blank line (or one of a comment only) bans" + empty +
             "tavro: CUP.DEF: 1 more lines ban or require the empty name: 4\n",
         kRefused},
        {"MAX 14000\n; 春の大会\n", "tavro: CUP.DEF:2: a blank line (or one of a comment only) bans" + empty, kRefused},
        {"\u3000MIN 14000\n", "tavro: CUP.DEF:1: a line starting with a full-width blank is a type line that sets nothing\n"},
        {"MAX 14000円\n", "tavro: CUP.DEF:1: MAX: the number ends before \"円\": read as 14000\n"},
        {"# 春の大会\n", "tavro: CUP.DEF:1: a comment line (only ';' starts a comment) bans" + empty, kRefused},
        {"// 春の大会\n", "tavro: CUP.DEF:1: a comment line (only ';' starts a comment) bans" + empty, kRefused},
        {"MAX 14000\n MIN 100\n",
         "tavro: CUP.DEF:2: an indented line (a keyword starts at the line's start) bans" + empty, kRefused},
        {"- ビームライフル\n", "tavro: CUP.DEF:1: a blank after '-' bans" + empty, kRefused},
        {"+ ビームライフル\n",
         "tavro: CUP.DEF:1: a blank after '+' requires the empty name: every AK with an empty slot is refused unless it "
         "has one\n"},
        {"ﾋﾞｰﾑﾗｲﾌﾙ\n",
         "tavro: CUP.DEF:1: half-width katakana (a name is written in full-width characters) bans" + empty, kRefused},
        {"ＭＡＸ　１３０００\n",
         "tavro: CUP.DEF:1: a keyword in full-width letters is read as a name line (keywords are written in ASCII)\n"},
        {"MAX １４０００\n",
         "tavro: CUP.DEF:1: MAX: \"１４０００\" is no number (digits 0-9 after a blank): read as 0\n", kRefused},
        {"MAX=14000\n", "tavro: CUP.DEF:1: MAX: \"=14000\" is no number (digits 0-9 after a blank): read as 0\n",
         kRefused},
        {"MAX\n", "tavro: CUP.DEF:1: MAX has no number: read as 0\n", kRefused},
        {"MAX 14,000\n", "tavro: CUP.DEF:1: MAX: the number ends before \",\": read as 14\n", kRefused},
        {"MIN -1000\n", "tavro: CUP.DEF:1: MIN: a negative lower limit is no limit: read as 0\n"},
        {"WEIGHTMIN -1\n", "tavro: CUP.DEF:1: WEIGHTMIN: a negative lower limit is no limit: read as 0\n"},
        {"MAX 4294967296\n",
         "tavro: CUP.DEF:1: MAX 4294967296 is beyond the largest value 4294967295: read as 4294967295\n"},
        {"WEIGHTMAX 65536\n", "tavro: CUP.DEF:1: WEIGHTMAX 65536 is beyond the largest value 65535: read as 65535\n"},
        // Rules written as before say nothing.
        {"MAX 14000\r\nMIN 100\r\n-ビームライフル\r\nＢ\r\n", ""},
    };
    for (const WarningCase& c : cases) {
        TournamentRun r;
        r.write("A.DAT", r.rifleak());
        r.write("CUP.DEF", c.def);
        TavroRun run = r.run({"CUP.DEF"});
        EXPECT_EQ(run.err, c.warning + c.summary) << c.def;
        EXPECT_EQ(run.status, c.status) << c.def;
    }
}

// Blanks that editors write: tabs and full-width blanks between a keyword
// and its value or between type letters, a full-width blank or comment
// after a name, CR-only line ends, long lines.
struct MeantCase {
    const char* what;
    std::string def;
    bool refused;  // the rifle AK (13990 Cr) under these rules
};

TEST(RuleWarnings, EditorsBlanksAndLineEndsGiveTheRulesMeant) {
    const MeantCase cases[] = {
        {"full-width blank before the number", "MIN\u300014000\n", true},
        {"tab and full-width blank", "MIN \t\u3000 14000\n", true},
        {"CR-only line ends", "MAX 20000\rMIN 14000\r", true},
        {"mixed line ends", "MAX 20000\r\nMIN 14000\rTURBO\n", true},
        {"a long comment", "MAX 20000 ;" + std::string(300, 'x') + "\nMIN 14000\n", true},
        {"a banned name with a full-width blank after it", "-ライフル\u3000\n", true},
        {"a banned name with a full-width comment", "-ライフル；旧型\n", true},
        {"a banned type with a tab between its letters", "Ｂ\t射\n", true},
        {"a banned type with a full-width blank between its letters", "Ｂ\u3000射\n", true},
    };
    for (const MeantCase& c : cases) {
        TournamentRun r;
        r.write("A.DAT", r.rifleak());
        r.write("CUP.DEF", c.def);
        TavroRun run = r.run({"CUP.DEF"});
        EXPECT_EQ(run.err, c.refused ? kRefused : kPassed) << c.what;
        EXPECT_EQ(run.out, "." + (c.refused ? kFindings : kNoAbnormality)) << c.what;
    }
}

// A tab between WEPON and its folder no longer switches the weapon data
// off (every AK listed unchecked).
TEST(RuleWarnings, WeaponDataAfterATab) {
    for (const char* def : {"WEPON\tDATA\nMAX 13000\n", "WEPON\u3000DATA\nMAX 13000\n"}) {
        TournamentRun r;
        r.write("A.DAT", r.rifleak());
        r.write("CUP.DEF", def);
        TavroRun run = runtavro(r.dir.path(), {"-S0", "CUP.DEF"});
        EXPECT_EQ(run.err, kRefused) << def;
        EXPECT_EQ(run.out, "." + kFindings) << def;
    }
}

}  // namespace
}  // namespace tavro::test
