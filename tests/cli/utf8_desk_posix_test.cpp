// On a UTF-8 desk: a terminal in a UTF-8 locale, where the file manager
// shows names in UTF-8 and what is typed arrives in UTF-8. The same run as
// with Shift-JIS names on a Shift-JIS console, only spelt in UTF-8 outside;
// under LANG=C nothing is converted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/mail_support.h"
#include "cli/pty_tavro.h"
#include "cli/rule_tournament.h"
#include "support/utf8text.h"

namespace tavro::test {
namespace {

using Env = std::map<std::string, std::string>;

const Env kUtf8Desk{{"LANG", "C.UTF-8"}};

// Everything the program shows on the terminal until it ends.
struct Screen {
    std::string shown;
    int status;
};

Screen onterminal(const std::string& dir, const std::vector<std::string>& args, const Env& env = kUtf8Desk) {
    Terminal term(dir, args, env);
    EXPECT_TRUE(term.started()) << "no pseudo-terminal";  // a failure, never a skip
    const int status = term.finish();
    return Screen{term.screen(), status};
}

// A folder and its AK files named in Japanese, found by a pattern typed in
// UTF-8: the run is the one that Shift-JIS names give, the sorted list with
// each file's stamp included.
TEST(Utf8Desk, JapanesePatternFolder) {
    TournamentRun utf8desk, sjisdesk;
    for (TournamentRun* r : {&utf8desk, &sjisdesk}) {
        const bool u = r == &utf8desk;
        const std::string folder = u ? utf8(u8"エントリー") : "エントリー";
        ASSERT_EQ(::mkdir(r->dir.file(folder).c_str(), 0755), 0);
        const std::string nagi = folder + "/" + (u ? utf8(u8"ナギ.dat") : "ナギ.dat");
        const std::string kei = folder + "/" + (u ? utf8(u8"ケイ.DAT") : "ケイ.DAT");
        r->write(nagi, r->rifleak());
        r->write(kei, r->rifleak().set(field::note, "ﾒﾓ"));
        setmtime(r->dir.file(nagi), 1996, 4, 1, 8, 5);
        setmtime(r->dir.file(kei), 1995, 3, 12, 21, 33);
    }
    const Screen shown = onterminal(utf8desk.dir.path(), {"-WDATA", utf8(u8"エントリー\\*.DAT")});
    const TavroRun piped = runtavro(sjisdesk.dir.path(), {"-WDATA", "エントリー\\*.DAT"});
    ASSERT_EQ(piped.err, "tavro: 2 checked, 2 passed, 0 refused\n");
    // Only the stamps put ナギ before ケイ, which the search finds first:
    // a stamp not read would show.
    ASSERT_NE(piped.out.find("１ ナギ     ブレイド"), std::string::npos) << piped.out;
    ASSERT_NE(piped.out.find("２ ケイ     ブレイド"), std::string::npos) << piped.out;
    EXPECT_EQ(shown.shown, crlf(cp932toutf8(piped.out + piped.err)));
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(utf8desk.listfile(), sjisdesk.listfile());
    EXPECT_EQ(utf8desk.errfile(), sjisdesk.errfile());
}

// ナギ's AK ランサー; the second sending has the note ﾒﾓ2.
AkFixture lancer(const TournamentRun& r, bool second) {
    AkFixture ak = r.rifleak().set(field::id, "ランサー").set(field::pilot, "ナギ");
    if (second) ak.set(field::note, "ﾒﾓ2");
    return ak;
}

std::string mailoflancers(const TournamentRun& r) {
    return headerC("95/03/12 21:33", "ナギ") + mailak(lancer(r, false)) + "\n" + headerC("95/03/13 10:00", "ケイ") +
           mailak(r.rifleak().set(field::id, "AK000002")) + "\n" + headerC("95/03/14 18:45", "ナギ") +
           mailak(lancer(r, true));
}

// The mail's AK ランサー is saved as the file a file manager shows as
// ランサー.DAT, in a download folder named in Japanese.
TEST(Utf8Desk, MailSavesUnderTheUtf8Name) {
    TournamentRun r;
    r.write("mail.txt", mailoflancers(r));
    ASSERT_EQ(::mkdir(r.dir.file(utf8(u8"ダウンロード")).c_str(), 0755), 0);
    const Screen shown = onterminal(r.dir.path(), {"-S0", "-WDATA", "-Mmail.txt", utf8(u8"ダウンロード\\")});
    EXPECT_EQ(shown.shown, crlf("..." + cp932toutf8(kMailRead) + "tavro: 3 found, 3 saved\n"));
    EXPECT_EQ(shown.status, 0);
    const std::string saved = r.dir.file(utf8(u8"ダウンロード/ランサー.DAT"));
    EXPECT_EQ(readbytes(saved), savedak(lancer(r, true)));
    EXPECT_EQ(mtimeof(saved), "1995-03-14 18:45:00");
    EXPECT_TRUE(exists(r.dir.file(utf8(u8"ダウンロード/AK000002.DAT"))));

    // The second sending replaced the first, which became the backup.
    const std::string backup = r.dir.file(utf8(u8"ダウンロード/ランサー.bak"));
    EXPECT_EQ(readbytes(backup), savedak(lancer(r, false)));

    // The same mail again: the saved file is found under its UTF-8 name and
    // is as new as the mail, so nothing is saved twice (the backup would
    // become the second sending).
    EXPECT_EQ(onterminal(r.dir.path(), {"-S0", "-WDATA", "-Mmail.txt", utf8(u8"ダウンロード\\")}).status, 0);
    EXPECT_EQ(readbytes(backup), savedak(lancer(r, false)));
    EXPECT_EQ(mtimeof(saved), "1995-03-14 18:45:00");
}

// -PILOTナギ typed in UTF-8 keeps the last AK of ナギ, saved as ランサー.DAT;
// the check run after it finds the file by its UTF-8 name.
TEST(Utf8Desk, PilotTypedInUtf8) {
    TournamentRun r;
    r.write("mail.txt", mailoflancers(r));
    const Screen shown = onterminal(r.dir.path(), {"-S0", "-Mmail.txt", utf8(u8"-PILOTナギ")});
    const std::string sjis = "...\n" + col("ナギ", 20) + "  ===> " + col("ランサー.DAT", 20) + "Saved.\n." + kMailRead +
                             "tavro: 2 found, 1 saved\n";
    EXPECT_EQ(shown.shown, crlf(cp932toutf8(sjis)));
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(readbytes(r.dir.file(utf8(u8"ランサー.DAT"))),
              savedak(lancer(r, true)));
}

// Which files a run finds, and how it names them, follows the locale, not
// the terminal: the AK files named in UTF-8 are found and listed under their
// Shift-JIS names whether the output goes to the terminal or to a file.
TEST(Utf8Desk, NamesFollowTheLocaleOnAPipeToo) {
    TournamentRun r;
    r.write(utf8(u8"カタナ.DAT"), r.rifleak());
    r.write(utf8(u8"ナギ.DAT"), r.rifleak().set(field::note, "ﾒﾓ"));
    const Screen shown = onterminal(r.dir.path(), {"-WDATA"});
    ASSERT_EQ(shown.status, 0);
    const std::string onterminallist = r.listfile();
    ASSERT_NE(onterminallist.find("カタナ"), std::string::npos) << onterminallist;
    const TavroRun piped = runtavro(r.dir.path(), {"-WDATA"}, kUtf8Desk);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "tavro: 2 checked, 2 passed, 0 refused\n");
    EXPECT_EQ(r.listfile(), onterminallist);
}

// TAVRO_CONSOLE=utf-8 makes a UTF-8 console of a pipe too, names included:
// the weapon data and the work file's directory named by the environment
// in UTF-8 are found.
TEST(Utf8Desk, ForcedUtf8ConsoleConvertsNamesOnAPipe) {
    TournamentRun r;
    r.t.writedata(r.dir.file(utf8(u8"武装データ")));
    ASSERT_EQ(::mkdir(r.dir.file(utf8(u8"一時")).c_str(), 0755), 0);
    r.write("mail.txt", mailoflancers(r));
    const Env env{{"TAVRO_CONSOLE", "utf-8"}, {"JV_DAT", utf8(u8"武装データ")}, {"TEMP", utf8(u8"一時")}};
    TavroRun run = runtavro(r.dir.path(), {"-S0", "-Mmail.txt"}, env);
    // Three AKs in the mail, then the two saved files in the check run.
    EXPECT_EQ(run.out, cp932toutf8("....." + kMailRead));
    EXPECT_EQ(run.err, "tavro: 3 found, 3 saved\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readbytes(r.dir.file(utf8(u8"ランサー.DAT"))), savedak(lancer(r, true)));

    // Forced to Shift-JIS on a UTF-8 terminal, nothing is converted: the
    // environment's directories are their bytes, and ランサー is saved under
    // its Shift-JIS name beside the UTF-8 one.
    const Env sjis{{"LANG", "C.UTF-8"}, {"TAVRO_CONSOLE", "sjis"}, {"JV_DAT", utf8(u8"武装データ")}};
    EXPECT_EQ(onterminal(r.dir.path(), {"-S0", "-Mmail.txt"}, sjis).status, 0);
    EXPECT_EQ(readbytes(r.dir.file("ランサー.DAT")), savedak(lancer(r, true)));
}

// Under LANG=C the terminal is taken for a Shift-JIS one: the typed UTF-8
// bytes name no pilot of the mail, and the files keep the Shift-JIS names.
TEST(Utf8Desk, NothingIsConvertedUnderLangC) {
    TournamentRun r;
    r.write("mail.txt", mailoflancers(r));
    const Screen pilot = onterminal(r.dir.path(), {"-S0", "-Mmail.txt", utf8(u8"-PILOTナギ")}, {{"LANG", "C"}});
    EXPECT_EQ(pilot.status, 255);
    EXPECT_NE(pilot.shown.find(crlf("\n対象データが存在しません。\n")), std::string::npos);

    const Screen download = onterminal(r.dir.path(), {"-S0", "-WDATA", "-Mmail.txt"}, {{"LANG", "C"}});
    EXPECT_EQ(download.status, 0);
    EXPECT_TRUE(exists(r.dir.file("ランサー.DAT")));
    EXPECT_FALSE(exists(r.dir.file(utf8(u8"ランサー.DAT"))));
}

}  // namespace
}  // namespace tavro::test
