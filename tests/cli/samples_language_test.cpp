// The sample tournament's runs that end in warnings and errors, in both
// languages of the messages: standard error byte for byte as the files of
// tests/cli/expected/samples/ hold it (NAME.en.err in English, NAME.ja.err
// in Japanese, both in Shift-JIS as the console writes them), and the
// console and the exit status the same in either language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

struct SampleCase {
    const char* name;
    std::vector<std::string> args;
    bool entries = false;  // the players' AK data files copied in
    bool mail = false;     // the captured mail file copied in
};

std::string expected(const std::string& name, const char* language) {
    return readbytes((fs::path(treepath(TAVRO_EXPECTED)) / "samples" / (name + "." + language + ".err")).string());
}

class SampleMessages : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleMessages, StandardErrorInEachLanguage) {
    const SampleCase& c = GetParam();
    TavroRun runs[2];
    const char* languages[2] = {"en", "ja"};
    for (int k = 0; k < 2; ++k) {
        TempDir dir;
        copysamplerules(dir);
        if (c.entries) copysampleentries(dir);
        if (c.mail) copysamplemail(dir);
        runs[k] = runtavro(dir.path(), c.args, {{"TAVRO_LANG", languages[k]}});
        const std::string want = expected(c.name, languages[k]);
        ASSERT_FALSE(want.empty()) << "no expected file for " << c.name << " in " << languages[k];
        EXPECT_EQ(runs[k].err, want) << c.name << " in " << languages[k];
    }
    EXPECT_EQ(runs[1].out, runs[0].out);
    EXPECT_EQ(runs[1].status, runs[0].status);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleMessages,
    ::testing::Values(
        // The summary: what was checked, and where the findings are.
        SampleCase{"CheckRun", {"CUP.DEF"}, true},
        // No download directory: every save fails with the system's reason.
        SampleCase{"NoDownloadDirectory", {"-MMAIL.TXT", "NODOWN\\", "NODOWN\\*.DAT", "CUP.DEF"}, false, true},
        // A mistyped definition file becomes the mail file.
        SampleCase{"MistypedDefinitionFile", {"CUP.DEFF"}, true},
        // A pattern whose folder is not there.
        SampleCase{"NoSuchFolder", {"NONE\\*.DAT", "CUP.DEF"}},
        // The shell expanded the pattern.
        SampleCase{"ExpandedPattern", {"LANCER.DAT", "BLADE.DAT", "CUP.DEF"}, true},
        // An option that does not exist, with the one most likely meant.
        SampleCase{"UnknownOption", {"--repor=A.json", "CUP.DEF"}},
        // No weapon data named anywhere: the AKs listed unchecked.
        SampleCase{"NoWeaponData", {"*.DAT"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro::test
