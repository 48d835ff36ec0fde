// The sample tournament of samples/ as make demo shows it: the weapon list,
// the check run over the players' AK data files and the automatic download
// of the mail file, run on copies, with every finding the samples are made
// to show. When the samples or the program change, this says what moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "cli/sample_tournament.h"
#include "support/padded.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

// The unsorted list line of an error report entry.
std::string head(int number, const std::string& id, const std::string& name, const std::string& pilot,
                 const std::string& paren, const std::string& note) {
    char n[8];
    std::snprintf(n, sizeof n, "%2d ", number);
    return n + col(id, 8) + " " + col(name, 10) + "／" + col(pilot, 10) + " ( " + col(paren, 8) + " ) " + col(note, 12) +
           " \n";
}

// A line of the list file sorted by arrival.
std::string arrival(const std::string& place, const std::string& id, const std::string& name,
                    const std::string& pilot, const std::string& note2, const std::string& value) {
    return place + col(id, 8) + " " + col(name, 14) + "／" + col(pilot, 16) + "／" + col(note2, 16) + "  " +
           std::string(6 - value.size(), ' ') + value + "Cr.\n";
}

// The program runs with TZ=UTC, so the mail's times are UTC.
time_t utc(int year, int month, int day, int hour, int minute) { return hosttime(year, month, day, hour, minute); }

// The text of the AK with this ID as the mail carries it, `nth` sending
// from 1: the lines from its start line to the empty line after it.
std::string mailed(const std::string& mail, const std::string& id, int nth) {
    const std::string mark = "\r\n\"" + id + "\"\r\n";
    std::size_t at = 0;
    for (int k = 0; k < nth; ++k) {
        at = mail.find(mark, at + 1);
        if (at == std::string::npos) return {};
    }
    std::size_t start = mail.rfind("\r\n\r\n", at);
    std::size_t end = mail.find("\r\n\r\n", at);
    if (start == std::string::npos || end == std::string::npos) return {};
    return mail.substr(start + 4, end + 2 - (start + 4));
}

class Samples : public ::testing::Test {
protected:
    Samples() { copysamplerules(dir); }
    void entries() { copysampleentries(dir); }
    TavroRun run(const std::vector<std::string>& args) { return runtavro(dir.path(), args); }

    TempDir dir;
};

TEST_F(Samples, WeaponListShowsWhatTheRulesLetOpenAFight) {
    TavroRun r = run({"-CHK", "CUP.DEF"});
    EXPECT_EQ(r.status, 0);
    const std::string end = "\n当該データがありません。\n";
    ASSERT_GE(r.out.size(), end.size());
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
    // One line per weapon let through: 31 in the data, 18 shown.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 18 + 2);
    EXPECT_NE(r.out.find(padded("ビームライフル") + "; BR 射Ｂ" + std::string(14, ' ') + " : DST  6 : USE  6( 4)\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(padded("ヘビーシールド") + "; SH 盾叩重" + std::string(12, ' ') + " : AC  40 : GRD 30\n"),
              std::string::npos);
    // Missiles are banned, rail guns may not open a fight, and a throwing
    // or thrusting weapon is none of shooting, sword or blow.
    for (const char* hidden : {"ミサイルポッド", "マイクロミサイル", "レールガン", "グレネード", "パイルバンカー"}) {
        EXPECT_EQ(r.out.find(hidden), std::string::npos) << hidden;
    }
}

TEST_F(Samples, CheckRunListsThePassingAksAndReportsEachFinding) {
    entries();
    TavroRun r = run({"CUP.DEF"});
    EXPECT_EQ(r.status, 0);

    const std::string list = arrival("１ ", "LANCER", "ランサー", "ソウマ", "チーム赤", "14450") +
                             arrival("２ ", "BLADE", "ブレイド", "ケイ", "チーム赤", "14200") +
                             arrival("３ ", "FALCON", "ファルコン", "ミナ", "チーム青", "10670") +
                             arrival("４ ", "RAVEN", "ﾚｲｳﾞﾝ･ｱｻﾙﾄ", "アレクセイ", "傭兵", "16270");
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + list));
    // A dot per file; ARROW's first weapon is refused on the console.
    EXPECT_EQ(r.out, "." "第一使用タイプ違反。  1)" + padded("レールガン") + "  射Ｒ\n\n" + std::string(14, '.') + "\n" +
                         list + "異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n");

    const std::string hornet = head(8, "HORNET", "ホーネット", "ユイ", "HEAVY", "肩武装");
    const std::string titan = head(14, "TITAN", "タイタン", "ゴウ", "CUSTOM", "改造機");
    const std::string report =
        // shield total above GRDMAX
        head(1, "AEGIS", "イージス", "マモル", "GUARD", "防御重視") + "盾防御率が違います。  45%\n\n" +
        // a weapon name on the banned list
        head(3, "BARON", "バロン", "タクミ", "CANNON", "砲撃戦") + "使用禁止武器違反。    1)" +
        padded("ハイパーバズーカ") + "\n" +
        // a banned weapon type
        head(5, "COBRA", "コブラ", "ジン", "SUPPORT", "支援型") + "武器タイプ違反。      2)" +
        padded("ミサイルポッド") + "  射Ｍ\n" +
        // wins the game log does not show
        head(7, "GHOST", "ゴースト", "カイト", "STEALTH", "幽霊部隊") +
        "CATALOG:場数  16 :勝数   8 :破壊数  8 :脱出数  1\n"
        "AKDATA :場数  16 :勝数  10 :破壊数  8 :脱出数  1\n" +
        // a weapon where the frame has no mount, then the weapon check's own entry
        hornet + "AKDATA : 2)" + padded("ガトリングガン") + " : 装備フラグ : 右肩 : 0\n" + hornet +
        // worth more than MAX
        head(9, "KAISER", "カイザー", "レン", "ROYAL", "最高級") + "機体価値が違います。  21570Cr\n" +
        // a reaction amplifier under TURBO
        head(11, "NITRO", "ナイトロ", "アキラ", "BOOST", "加速装置") + "武装違反。：反応増幅装置（増幅器Ｔ１）\n" +
        // the weapon data of an older version
        head(13, "RELIC", "レリック", "ハク", "CLASSIC", "旧式") + "武器バージョン違反。  Ver.V2.0\n" +
        // a frame the catalogue disagrees with, and so totals without it
        titan + "AKDATA : ガーディアン         :価格 6000 :重量  400 :レベル  3 :防御修正  10 \n" +
        "        耐久値 頭: 40 腕: 30  30 胴: 80 脚: 50  50\n" +
        "CATALOG: ガーディアン         :価格 6000 :重量  400 :レベル  3 :防御修正  10 \n" +
        "        耐久値 頭: 40 腕: 30  30 胴: 60 脚: 50  50\n" + titan +
        "AKDATA : 価格   7200 :重量  620 :反応性能 105 :移動力  6\n" +
        // a weapon figure the weapon data disagrees with
        head(15, "VIPER", "ヴァイパー", "リオ", "RAID", "速攻") + "AKDATA : 1)" + padded("ビームライフル") +
        " : 威力   :45 40 38 35 30  0  0  0  0 \n";
    EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")), crlf(report));
}

TEST_F(Samples, DownloadSavesTheAksThatPassWithTheirMailsDates) {
    copysamplemail(dir);
    fs::create_directory(dir.file("DOWN"));
    TavroRun r = run({"-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"});
    EXPECT_EQ(r.status, 0);

    // Six AKs in the mail, three files in DOWN afterwards: a dot for each.
    const std::string list = arrival("１ ", "GRIFFON", "グリフォン", "ツバサ", "チーム赤", "11070") +
                             arrival("２ ", "JAVELIN", "ジャベリン", "ナギ", "チーム青", "13600") +
                             arrival("３ ", "SABER", "セイバー", "シン", "チーム黄", "13700");
    EXPECT_EQ(r.out, std::string(9, '.') + "\n" + list + "\nメールの読み込みを終了しました。\n");
    EXPECT_EQ(readbytes(dir.file("_TAVRO.LST")), crlf("ソート：先着順\n" + list));
    EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")),
              crlf(head(4, "ZEPHYR", "ゼファー", "カエデ", "VETERAN", "古参兵") + "戦歴が違います。      62\n"));

    std::vector<std::string> saved;
    for (const auto& e : fs::directory_iterator(fspath(dir.file("DOWN")))) saved.push_back(fromfspath(e.path().filename()));
    std::sort(saved.begin(), saved.end());
    // MIRAGE's mail was returned and ZEPHYR has a finding. Windows locks no
    // folder, so the run's lock is on a hidden file in it, kept for the next.
#ifdef _WIN32
    EXPECT_EQ(saved, (std::vector<std::string>{".tavro-lock", "GRIFFON.DAT", "JAVELIN.DAT", "JAVELIN.bak", "SABER.DAT"}));
#else
    EXPECT_EQ(saved, (std::vector<std::string>{"GRIFFON.DAT", "JAVELIN.DAT", "JAVELIN.bak", "SABER.DAT"}));
#endif

    const std::string mail = readbytes(dir.file("MAIL.TXT"));
    ASSERT_FALSE(mailed(mail, "JAVELIN", 2).empty());
    EXPECT_EQ(readbytes(dir.file("DOWN/JAVELIN.DAT")), mailed(mail, "JAVELIN", 2));
    EXPECT_EQ(readbytes(dir.file("DOWN/JAVELIN.bak")), mailed(mail, "JAVELIN", 1));
    EXPECT_EQ(readbytes(dir.file("DOWN/GRIFFON.DAT")), mailed(mail, "GRIFFON", 1));
    EXPECT_EQ(readbytes(dir.file("DOWN/SABER.DAT")), mailed(mail, "SABER", 1));
    EXPECT_EQ(mtime(dir.file("DOWN/GRIFFON.DAT")), utc(2026, 11, 2, 9, 15));
    EXPECT_EQ(mtime(dir.file("DOWN/JAVELIN.DAT")), utc(2026, 11, 4, 19, 20));
    EXPECT_EQ(mtime(dir.file("DOWN/SABER.DAT")), utc(2026, 11, 5, 7, 45));

    // The same mail again: every saved AK is as new as its mail.
    TavroRun again = run({"-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"});
    EXPECT_EQ(again.out, std::string(9, '.') + "\n" + list + "\nメールの読み込みを終了しました。\n");
    EXPECT_EQ(readbytes(dir.file("DOWN/JAVELIN.bak")), mailed(mail, "JAVELIN", 1));
}

#if TAVRO_HAS_MAILBOX
TEST_F(Samples, TheMailboxHoldsTheEntriesOfTheCapturedMail) {
    // ENTRIES.MBOX carries MAIL.TXT's mails as Internet mail, their dates in
    // Japanese time: read there, the two save the same files, stamped alike.
    const std::map<std::string, std::string> japan{{"TZ", "JST-9"}};
    for (const char* f : {"MAIL.TXT", "ENTRIES.MBOX"}) fs::copy(fspath(samplesdir()) / f, dir.file(f));
    fs::create_directory(dir.file("DOWN"));
    fs::create_directory(dir.file("MBOX"));
    TavroRun captured = runtavro(dir.path(), {"-MMAIL.TXT", "DOWN\\", "DOWN\\*.DAT", "CUP.DEF"}, japan);
    TavroRun mailbox = runtavro(dir.path(), {"-MENTRIES.MBOX", "MBOX\\", "MBOX\\*.DAT", "CUP.DEF"}, japan);
    EXPECT_EQ(mailbox.status, 0);
    EXPECT_EQ(mailbox.out, captured.out);
    EXPECT_EQ(mailbox.err, captured.err);
    EXPECT_EQ(mailbox.err, "tavro: 6 found, 4 saved, 1 returned (see _TAVRO.ERR)\n");
    EXPECT_EQ(readbytes(dir.file("_TAVRO.ERR")),
              crlf(head(4, "ZEPHYR", "ゼファー", "カエデ", "VETERAN", "古参兵") + "戦歴が違います。      62\n"));
    for (const char* f : {"GRIFFON.DAT", "JAVELIN.DAT", "JAVELIN.bak", "SABER.DAT"}) {
        EXPECT_EQ(readbytes(dir.file(std::string("MBOX/") + f)), readbytes(dir.file(std::string("DOWN/") + f))) << f;
    }
#ifndef _WIN32
    // Windows takes its zone from the system, not from TZ (UTC under the
    // tests), so there the captured mail's Japanese times are read as UTC;
    // the Internet mail's dates name their instants all the same.
    for (const char* f : {"GRIFFON.DAT", "JAVELIN.DAT", "SABER.DAT"}) {
        EXPECT_EQ(mtime(dir.file(std::string("MBOX/") + f)), mtime(dir.file(std::string("DOWN/") + f))) << f;
    }
#endif
    EXPECT_EQ(mtime(dir.file("MBOX/JAVELIN.DAT")), utc(2026, 11, 4, 10, 20));
    EXPECT_FALSE(exists(dir.file("MBOX/MIRAGE.DAT")));
}
#endif

}  // namespace
}  // namespace tavro::test
