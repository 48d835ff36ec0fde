// The program's own lines on a terminal whose locale is Japanese and UTF-8,
// as an organiser at such a terminal meets them: in Japanese, in UTF-8.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

#include "cli/cli_support.h"
#include "cli/pty_tavro.h"

namespace tavro::test {
namespace {

TEST(MessagesOnATerminal, JapaneseInUtf8UnderAJapaneseLocale) {
    // The console converts to UTF-8 only where the locale exists; make test
    // makes it (localedef) where it is missing.
    locale_t ja = ::newlocale(LC_CTYPE_MASK, "ja_JP.UTF-8", nullptr);
    ASSERT_NE(ja, nullptr) << "no ja_JP.UTF-8 locale on this machine";
    ::freelocale(ja);
    TempDir dir;
    for (const char* name : {"LANG", "LC_ALL"}) {
        Terminal term(dir.path(), {"--report"}, {{name, "ja_JP.UTF-8"}});
        ASSERT_TRUE(term.started());
        EXPECT_EQ(term.finish(), 255) << name;
        EXPECT_EQ(term.screen(), utf8(u8"tavro: --report には値が要ります\r\n")) << name;
    }
    // English under the same terminal when asked.
    Terminal term(dir.path(), {"--report"}, {{"LANG", "ja_JP.UTF-8"}, {"TAVRO_LANG", "en"}});
    ASSERT_TRUE(term.started());
    EXPECT_EQ(term.finish(), 255);
    EXPECT_EQ(term.screen(), "tavro: --report needs a value\r\n");
}

}  // namespace
}  // namespace tavro::test
