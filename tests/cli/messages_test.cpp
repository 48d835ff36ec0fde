// The program's own lines on standard error in the user's language: Japanese
// from its catalogue where the environment asks for Japanese, English
// otherwise; the reasons of the system in the same language; the console's
// texts the same in every language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "support/paramname.h"

namespace tavro::test {
namespace {

using Env = std::map<std::string, std::string>;

const std::string kEnglish = "tavro: --report needs a value\n";
const std::string kJapanese = "tavro: --report には値が要ります\n";  // Shift-JIS, as the literals

struct LanguageCase {
    const char* name;
    Env env;
    std::string err;
};

class MessageLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(MessageLanguage, ChosenFromTheEnvironment) {
    TempDir dir;
    const TavroRun run = runtavro(dir.path(), {"--report"}, GetParam().env);
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.status, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLanguage,
    ::testing::Values(
        LanguageCase{"NoLocale", {}, kEnglish}, LanguageCase{"LangC", {{"LANG", "C"}}, kEnglish},
        LanguageCase{"LangJapanese", {{"LANG", "ja_JP.UTF-8"}}, kJapanese},
        LanguageCase{"LcMessagesJapanese", {{"LC_MESSAGES", "ja_JP.eucJP"}, {"LANG", "C"}}, kJapanese},
        LanguageCase{"LcAllCAboveLang", {{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, kEnglish},
        LanguageCase{"TavroLangJapaneseUnderC", {{"TAVRO_LANG", "ja"}, {"LANG", "C"}}, kJapanese},
        LanguageCase{"TavroLangEnglishUnderJapanese", {{"TAVRO_LANG", "en"}, {"LANG", "ja_JP.UTF-8"}}, kEnglish},
        LanguageCase{"LanguageAboveLang", {{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, kJapanese},
        LanguageCase{"LanguageFirstWithACatalogue", {{"LANGUAGE", "fr:ja:en"}, {"LANG", "de_DE.UTF-8"}}, kJapanese},
        LanguageCase{"LanguageEnglishFirst", {{"LANGUAGE", "en:ja"}, {"LANG", "ja_JP.UTF-8"}}, kEnglish},
        // As gettext: a C locale translates nothing, whatever LANGUAGE says.
        LanguageCase{"LanguageUnderC", {{"LANGUAGE", "ja"}, {"LANG", "C"}}, kEnglish},
#ifndef _WIN32
        // A console that shows UTF-8 gets the Japanese in UTF-8, as every line.
        LanguageCase{"JapaneseOnAUtf8Console", {{"TAVRO_LANG", "ja"}, {"TAVRO_CONSOLE", "utf-8"}},
                     utf8(u8"tavro: --report には値が要ります\n")},
#endif
        // Without its catalogue the program speaks English.
        LanguageCase{"NoCatalogue", {{"TAVRO_LANG", "ja"}, {"TAVRO_LOCALEDIR", "no-such-folder"}}, kEnglish}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason of the system is said in the same language as the line.
TEST(MessageLanguageRun, TheSystemsReasonInTheSameLanguage) {
    TempDir dir;
    const std::vector<std::string> args{"-MNOMAIL.TXT"};
    EXPECT_EQ(runtavro(dir.path(), args, {{"LANG", "C"}}).err, "tavro: NOMAIL.TXT: No such file or directory\n");
    EXPECT_EQ(runtavro(dir.path(), args, {{"TAVRO_LANG", "ja"}}).err,
              "tavro: NOMAIL.TXT: そのようなファイルやディレクトリはありません\n");
    EXPECT_EQ(runtavro(dir.path(), args, {{"TAVRO_LANG", "ja"}, {"TAVRO_LOCALEDIR", "no-such-folder"}}).err,
              "tavro: NOMAIL.TXT: No such file or directory\n");
}

// The console's texts (the usage screen, the long options' table) are the
// program's own and stay byte for byte the same in Japanese.
TEST(MessageLanguageRun, TheConsoleTextsAreNeverTranslated) {
    TempDir dir;
    const TavroRun english = runtavro(dir.path(), {"--help"}, {{"LANG", "C"}});
    const TavroRun japanese = runtavro(dir.path(), {"--help"}, {{"LANG", "ja_JP.UTF-8"}});
    EXPECT_EQ(english.out.substr(0, usagescreen().size()), usagescreen());
    EXPECT_EQ(japanese.out, english.out);
    EXPECT_EQ(japanese.err, "");
    EXPECT_EQ(japanese.status, 0);
}

}  // namespace
}  // namespace tavro::test
