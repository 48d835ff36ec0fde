// Japanese names of folders and files, as the user types them on the
// command line and as the host keeps them: the program's Shift-JIS names
// are the host's own on a POSIX system that converts nothing, and UTF-16
// names on Windows, where tavro.exe takes its command line and every name
// through code page 932.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/mail_support.h"
#include "cli/rule_tournament.h"

namespace tavro::test {
namespace {

TEST(JapaneseNames, APatternInAFolderNamedInJapanese) {
    TournamentRun r;
    ASSERT_TRUE(makedir(r.dir.file("エントリー")));
    r.write("エントリー/ナギ.dat", r.rifleak());
    r.write("エントリー/ケイ.DAT", r.rifleak());
    const TavroRun run = r.run({"エントリー\\*.DAT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".." + kNoAbnormality);
    EXPECT_EQ(run.err, "tavro: 2 checked, 2 passed, 0 refused\n");
    // In byte order of the names: ケイ (0x83 0x50) before ナギ (0x83 0x69).
    EXPECT_EQ(r.listfile(), crlf(akline(1, "ケイ") + "\n" + akline(2, "ナギ") + "\n"));
}

TEST(JapaneseNames, AMailsAkIsSavedUnderItsJapaneseId) {
    TournamentRun r;
    const AkFixture lancer = r.rifleak().set(field::id, "ランサー");
    r.write("mail.txt", headerC("95/03/12 21:33", "ナギ") + mailak(lancer));
    ASSERT_TRUE(makedir(r.dir.file("ダウン")));
    const TavroRun run = r.run({"-Mmail.txt", "ダウン\\"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    // The folder shows the name as the user would type it (beside the lock
    // file that Windows' folder locks leave).
    const std::vector<std::string> names = listdir(r.dir.file("ダウン"));
    EXPECT_NE(std::find(names.begin(), names.end(), "ランサー.DAT"), names.end()) << testing::PrintToString(names);
    EXPECT_EQ(readbytes(r.dir.file("ダウン/ランサー.DAT")), savedak(lancer));
    EXPECT_EQ(mtimeof(r.dir.file("ダウン/ランサー.DAT")), "1995-03-12 21:33:00");
}

}  // namespace
}  // namespace tavro::test
