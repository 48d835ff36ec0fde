// One AK judged as a file of the check run and as an AK cut out of a mail:
// the same checks in the same order give the same error report, whichever
// way the AK came.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/mail_support.h"
#include "cli/rule_tournament.h"

namespace tavro::test {
namespace {

struct PathCase {
    std::string name;
    std::function<AkFixture(const TournamentRun&)> ak;
    std::vector<std::string> details;  // the findings, in the order the report holds them
};

class CheckPaths : public testing::TestWithParam<PathCase> {};

TEST_P(CheckPaths, FileAndMailAkHaveTheSameFindingsInTheSameOrder) {
    const PathCase& c = GetParam();
    TournamentRun files;
    files.write("AK000001.DAT", c.ak(files));
    const TavroRun filerun = files.run();
    TournamentRun mail;
    mail.write("mail.txt", headerC("21/07/20 12:00", "TARO") + mailak(c.ak(mail)));
    const TavroRun mailrun = mail.run({"-Mmail.txt"});
    ASSERT_EQ(filerun.status, 0) << filerun.err;
    ASSERT_EQ(mailrun.status, 0) << mailrun.err;

    const std::string report = files.errfile();
    std::size_t at = 0;
    for (const std::string& detail : c.details) {
        at = report.find(detail, at);
        ASSERT_NE(at, std::string::npos) << detail << " in order in\n" << report;
    }
    EXPECT_EQ(mail.errfile(), report);
    EXPECT_FALSE(exists(mail.dir.file("AK000001.DAT")));
}

const std::string kTotals = "AKDATA : 価格";

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckPaths,
    testing::Values(
        PathCase{"UnknownFrame",
                 [](const TournamentRun& r) { return r.rifleak().set(akfield::frame, "フレームＺ"); },
                 {"フレームＺ", kTotals}},
        PathCase{"UnknownWeapon",
                 [](const TournamentRun& r) { return r.rifleak().set(akweaponfield(1), "ライフルＺ"); },
                 {"ライフルＺ", kTotals}},
        PathCase{"UnknownMdFrameAndWeapon",
                 [](const TournamentRun& r) {
                     return r.rifleak()
                         .set(field::md, "ＭＤＺ")
                         .set(akfield::frame, "フレームＺ")
                         .set(akweaponfield(1), "ライフルＺ");
                 },
                 {"ＭＤＺ", "フレームＺ", "ライフルＺ", kTotals}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavro::test
