// How the language of the program's own messages is chosen, and where its
// catalogue is found.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/tempdir.h"

namespace tavro::platform {
namespace {

// One row of the table. The name becomes the suffix of the test's own name, so googletest needs it
// to be unique and made of letters, digits and underscores.
struct ChoiceCase {
    const char* name;
    LanguageChoice choice;  // TAVRO_LANG, LANGUAGE, the locale, the host's default
    MessageLanguage language;
};

class LanguageChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// Runs once per row. The choice is passed in as plain strings, so no environment variable of the
// test process has to be set.
TEST_P(LanguageChoiceTable, ByGettextsRulesBeneathTavroLang) {
    EXPECT_EQ(chooselanguage(GetParam().choice), GetParam().language);
}

constexpr MessageLanguage en = MessageLanguage::english;
constexpr MessageLanguage ja = MessageLanguage::japanese;

// The strings stand in the order of precedence, but the locale also gates LANGUAGE. With
// "fr:de:ja_JP" over en_US.UTF-8, fr and de are passed over and ja_JP gives Japanese; with "fr:de"
// over ja_JP.UTF-8 the list runs out and the answer is English, not the locale's Japanese. The
// host's default counts only when the locale is empty, so a locale of C stays English on a ja_JP
// host.
INSTANTIATE_TEST_SUITE_P(
    Messages, LanguageChoiceTable,
    ::testing::Values(ChoiceCase{"NothingSet", {"", "", "", "C"}, en},
                      ChoiceCase{"JapaneseLocale", {"", "", "ja_JP.UTF-8", "C"}, ja},
                      ChoiceCase{"JapaneseLocaleShortName", {"", "", "ja", "C"}, ja},
                      ChoiceCase{"OtherLocale", {"", "", "de_DE.UTF-8", "C"}, en},
                      ChoiceCase{"CLocale", {"", "", "C", "ja_JP"}, en},
                      ChoiceCase{"PosixLocale", {"", "", "POSIX", "C"}, en},
                      ChoiceCase{"CUtf8Locale", {"", "", "C.UTF-8", "C"}, en},
                      ChoiceCase{"HostDefaultJapanese", {"", "", "", "ja_JP"}, ja},
                      ChoiceCase{"HostDefaultEnglish", {"", "", "", "en_US"}, en},
                      ChoiceCase{"LanguageAboveTheLocale", {"", "ja", "en_US.UTF-8", "C"}, ja},
                      ChoiceCase{"LanguageEnglishAboveJapanese", {"", "en_GB:ja", "ja_JP.UTF-8", "C"}, en},
                      ChoiceCase{"LanguageSkipsOnesWithoutCatalogue", {"", "fr:de:ja_JP", "en_US.UTF-8", "C"}, ja},
                      ChoiceCase{"LanguageOfNoneWithCatalogue", {"", "fr:de", "ja_JP.UTF-8", "C"}, en},
                      ChoiceCase{"LanguageIgnoredUnderC", {"", "ja", "C", "C"}, en},
                      ChoiceCase{"LanguageWithTheHostDefault", {"", "ja", "", "en_US"}, ja},
                      ChoiceCase{"TavroLangAboveAll", {"ja", "en", "C", "C"}, ja},
                      ChoiceCase{"TavroLangEnglish", {"en", "ja", "ja_JP.UTF-8", "ja_JP"}, en},
                      ChoiceCase{"TavroLangOther", {"fr", "", "ja_JP.UTF-8", "C"}, en}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes the parent folders first, since ofstream creates none. The temporary stream is closed at
// the end of its statement, so the file is complete on return. Two bytes are enough: the lookup is
// not expected to read a real catalogue.
void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "mo";
}

// Relative on purpose: it is appended to each locale folder a test sets up.
const std::filesystem::path kMo = std::filesystem::path("ja") / "LC_MESSAGES" / "tavro.mo";

TEST(CatalogueFolder, BesideTheProgramOrInstalled) {
    test::TempDir dir;
    const std::filesystem::path root(dir.path());
    // Nothing has been made yet, and an empty path is the answer for no catalogue.
    EXPECT_EQ(cataloguefolder(root / "bin", ""), std::filesystem::path());
    // Installed: PREFIX/bin/tavro and PREFIX/share/locale.
    touch(root / "share" / "locale" / kMo);
    // Paths compare element by element, so a result still spelled through bin/.. would not equal
    // this one.
    EXPECT_EQ(cataloguefolder(root / "bin", ""), (root / "share" / "locale").lexically_normal());
    // The build folder or the unpacked Windows release: locale/ beside it, first.
    touch(root / "bin" / "locale" / kMo);
    // The installed catalogue from the step above is still there, so this checks precedence and
    // not just presence.
    EXPECT_EQ(cataloguefolder(root / "bin", ""), (root / "bin" / "locale").lexically_normal());
}

TEST(CatalogueFolder, TheOverrideAloneWhenSet) {
    test::TempDir dir;
    const std::filesystem::path root(dir.path());
    touch(root / "bin" / "locale" / kMo);
    // bin/locale does hold a catalogue here, yet an override without one gives the empty path:
    // there is no falling back.
    EXPECT_EQ(cataloguefolder(root / "bin", (root / "none").string()), std::filesystem::path());
    touch(root / "other" / kMo);
    EXPECT_EQ(cataloguefolder(root / "bin", (root / "other").string()), root / "other");
    // A folder that holds no catalogue, only the folders of one.
    std::filesystem::create_directories(root / "empty" / "ja" / "LC_MESSAGES");
    // The catalogue file itself decides, not the folders leading to it.
    EXPECT_EQ(cataloguefolder(root / "bin", (root / "empty").string()), std::filesystem::path());
}

}  // namespace
}  // namespace tavro::platform
