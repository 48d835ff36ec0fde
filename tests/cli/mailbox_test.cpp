// Internet mail as a user sees it: an mbox, a saved message and a Maildir
// folder (all written by real mail software: tests/mailbox/gen) in every
// mode of the mail extraction, with the console, standard error, the saved
// files and their stamps. No weapon data is in use, so only the rule check
// (with its default limits) judges the AKs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <tuple>
#include <vector>

#include "cli/mail_support.h"
#ifndef _WIN32
#include "cli/fault_support.h"
#endif
#include "cli/run_tavro.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) { return treepath(TAVRO_MAIL_FIXTURES) + "/" + name; }

class Mailbox : public ::testing::Test {
protected:
    TempDir dir;
    void copy(const std::string& name, const std::string& as) {
        fs::copy(fspath(fixture(name)), fspath(dir.file(as)), fs::copy_options::recursive);
    }
    std::string file(const std::string& name) { return readbytes(dir.file(name)); }
    std::string stamp(const std::string& name) { return mtimeof(dir.file(name)); }
};

#if TAVRO_HAS_MAILBOX

// An AK as its player sent it (tests/mailbox/fixtures/aks).
std::string sent(const std::string& key) { return readbytes(fixture("aks/" + key + ".DAT")); }

// The two warnings about entries.mbox, which the user named `name`.
std::string warnings(const std::string& name) {
    return "tavro: " + name +
           ": message 9 <20261109.0009@example.jp> from ケン, 2026/11/09 03:30: its text is HTML alone, which is "
           "not read\n" +
           "tavro: " + name +
           ": message 10 <20261100.0010@example.jp> from エモ, 2026/11/10 03:30: 1 line left out: it holds a "
           "character that Shift-JIS cannot hold\n";
}
// Nine AKs found (the tenth's note line was left out, so its data ends
// after five lines); then the check run's dot for each of the six saved.
const std::string kFound = ".........\nEMO01:5:機体データに異常が確認されました。\n";

// The same notes in Japanese: the message named, the sender and the date in
// the order Japanese puts them, the summary's counts in its own words; the
// console and the saves as in English.
TEST_F(Mailbox, NotesOfTheMessagesInJapanese) {
    copy("entries.mbox", "entries.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mentries.mbox"}, {{"TAVRO_LANG", "ja"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kFound + "......" + kMailRead);
    EXPECT_EQ(run.err,
              "tavro: ENTRIES.MBOX: メッセージ 9 <20261109.0009@example.jp>（ケン から、2026/11/09 03:30）: "
              "本文が HTML だけなので、読みません\n"
              "tavro: ENTRIES.MBOX: メッセージ 10 <20261100.0010@example.jp>（エモ から、2026/11/10 03:30）: "
              "1 行を除きました。Shift-JIS にない文字を含むためです\n"
              "tavro: 発見 9、保存 7、返却 1\n");
    EXPECT_EQ(file("GEN01.DAT"), sent("m03"));
}

TEST_F(Mailbox, DownloadSavesTheAksOfAnMboxStampedWithTheirDates) {
    copy("entries.mbox", "entries.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mentries.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kFound + "......" + kMailRead);
    EXPECT_EQ(run.err, warnings("ENTRIES.MBOX") + "tavro: 9 found, 7 saved, 1 returned\n");
    struct Saved {
        const char* id;
        const char* key;
        const char* stamp;
    };
    for (const Saved& s : {
             // ISO-2022-JP; Date: 21:40 +0900 in the local time of the run
             Saved{"KEI01.bak", "m01", nullptr},
             // UTF-8 quoted-printable
             Saved{"JOU01.DAT", "m02", "2026-11-02 00:15:00"},
             // attached in base64 as Shift-JIS, an RFC 2231 name
             Saved{"GEN01.DAT", "m03", "2026-11-03 09:05:00"},
             // no Date:: the time of its Received: field
             Saved{"ROU01.DAT", "m05", "2026-11-05 01:00:00"},
             // neither: the time of the mbox "From " line
             Saved{"SAKI01.DAT", "m06", "2026-11-06 08:30:00"},
             // the same pilot's AK again, format=flowed, replacing the first
             Saved{"KEI01.DAT", "m07", "2026-11-07 11:00:00"},
             // text and HTML alternatives
             Saved{"TAKA01.DAT", "m08", "2026-11-08 03:30:00"},
         }) {
        EXPECT_EQ(file(s.id), sent(s.key)) << s.id;
        if (s.stamp) {
            EXPECT_EQ(stamp(s.id), s.stamp) << s.id;
        }
    }
    // The bounce, the HTML-only message and the AK with a character that
    // Shift-JIS has not are not saved.
    for (const char* id : {"MINA01.DAT", "WEB01.DAT", "EMO01.DAT"}) EXPECT_FALSE(exists(dir.file(id))) << id;

    // A second download of the same mailbox saves nothing.
    TavroRun again = runtavro(dir.path(), {"-S0", "-Mentries.mbox"});
    EXPECT_EQ(again.out, kFound + "......" + kMailRead);
    EXPECT_EQ(file("KEI01.bak"), sent("m01"));
}

TEST_F(Mailbox, DatesAreTheLocalTimeOfTheRun) {
    copy("entries.mbox", "entries.mbox");
    ASSERT_EQ(runtavro(dir.path(), {"-S0", "-Mentries.mbox"}, {{"TZ", "JST-9"}}).status, 0);
    // Date: fields name an instant: the same one in every zone.
    EXPECT_EQ(stamp("KEI01.DAT"), "2026-11-07 11:00:00");
    EXPECT_EQ(stamp("ROU01.DAT"), "2026-11-05 01:00:00");
#ifdef _WIN32
    // Windows reckons local time in the system's zone, whatever TZ says (as
    // the file times do): UTC under the tests, so the "From " line's 08:30
    // is 08:30 UTC.
    EXPECT_EQ(stamp("SAKI01.DAT"), "2026-11-06 08:30:00");
#else
    // The mbox "From " line is local time already: 08:30 here is 23:30 UTC.
    EXPECT_EQ(stamp("SAKI01.DAT"), "2026-11-05 23:30:00");
#endif
}

TEST_F(Mailbox, PromptedExtractionListsEachAkWithItsSenderAndSavesTheChoice) {
    copy("entries.mbox", "Entries.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "Entries.mbox"}, {}, "2,6\n");
    EXPECT_EQ(run.status, 0);
    // The first sending of KEI01 is a repeat of the last; the bounce is
    // offered too, its sender the mail system.
    EXPECT_EQ(run.out,
              kFound +
                  "\n"
                  " 1 JOU01    ジャガー  ／ジョウ     ( KAI      ) メモ         :ｼﾞｮｳ            \n"
                  " 2 GEN01    ゴーレム  ／ゲン       ( KAI      ) メモ         :ｹﾞﾝ             \n"
                  " 3 MINA01   ミラージュ／ミナ       ( KAI      ) メモ         :Mail Delivery Sy\n"
                  " 4 ROU01    ローグ    ／ロウ       ( KAI      ) メモ         :ﾛｳ              \n"
                  " 5 SAKI01   セイレーン／サキ       ( KAI      ) メモ         :ｻｷ              \n"
                  " 6 KEI01    アイリス  ／ケイ       ( KAI      ) Second entry :ｹｲ              \n"
                  " 7 TAKA01   ファルコン／タカ       ( KAI      ) メモ         :ﾀｶ              \n"
                  "\nDown AK No. Select.(Ex. 1,-3,4-6,7-) \n>" +
                  kFound + ".." + kMailRead);
    // The mailbox is read once for both passes: its warnings come once.
    EXPECT_EQ(run.err, warnings("Entries.mBOX") + "tavro: 9 found, 2 saved, 6 not chosen\n");
    EXPECT_EQ(file("GEN01.DAT"), sent("m03"));
    EXPECT_EQ(file("KEI01.DAT"), sent("m07"));
    EXPECT_FALSE(exists(dir.file("KEI01.bak")));
    EXPECT_FALSE(exists(dir.file("JOU01.DAT")));
}

TEST_F(Mailbox, PilotFilterSavesThePilotsLastAk) {
    copy("entries.mbox", "entries.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mentries.mbox", "-PILOTケイ"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".........\nケイ                  ===> KEI01.DAT           Saved.\n." + kMailRead);
    EXPECT_EQ(file("KEI01.DAT"), sent("m07"));
    // Stamped with the date of the message that held it, not the last one
    // read.
    EXPECT_EQ(stamp("KEI01.DAT"), "2026-11-07 11:00:00");
}

TEST_F(Mailbox, NumberedExtractionNumbersTheAksOfTheMailbox) {
    copy("entries.mbox", "entries.mbox");
    // No header line counts here, so no returned mark either; the first
    // sending of KEI01 is a repeat of the later one.
    TavroRun run = runtavro(dir.path(), {"-S0", "-Nentries.mbox"}, {}, "-\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, kFound.size() + 1), kFound + "\n");
    EXPECT_NE(run.out.find(" 3          ミラージュ／ミナ       ( KAI      ) メモ         \n"), std::string::npos);
    EXPECT_FALSE(exists(dir.file("QZAK_01.DAT")));
    EXPECT_EQ(file("QZAK_04.DAT"), sent("m04"));
    EXPECT_EQ(file("QZAK_07.DAT"), sent("m07"));
    EXPECT_EQ(file("QZAK_08.DAT"), sent("m08"));
}

TEST_F(Mailbox, TheMailLineOfADefinitionFileNamesAMailbox) {
    copy("entries.mbox", "entries.mbox");
    fs::create_directory(dir.file("DOWN"));
    writebytes(dir.file("CUP.DEF"), "MAIL entries.mbox DOWN\r\n");
    TavroRun run = runtavro(dir.path(), {"-S0", "CUP.DEF"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warnings("entries.mbox") + "tavro: 9 found, 7 saved, 1 returned\n");  // named as the line writes it
    EXPECT_EQ(file("DOWN/KEI01.DAT"), sent("m07"));
    EXPECT_EQ(file("DOWN/GEN01.DAT"), sent("m03"));
    EXPECT_FALSE(exists(dir.file("DOWN/MINA01.DAT")));
}

TEST_F(Mailbox, ASavedMessageAndAnMboxOfTheMailClient) {
    copy("single.eml", "entry.eml");
    copy("snail.mbox", "snail.mbox");
    TavroRun eml = runtavro(dir.path(), {"-S0", "-Mentry.eml"});
    EXPECT_EQ(eml.status, 0);
    EXPECT_EQ(eml.err, "tavro: 1 found, 1 saved\n");
    // EUC-JP, its lines ended by CR LF.
    EXPECT_EQ(file("EUC01.DAT"), sent("eml"));
    EXPECT_EQ(stamp("EUC01.DAT"), "2026-11-10 23:00:00");

    TavroRun snail = runtavro(dir.path(), {"-S0", "-Msnail.mbox"});
    EXPECT_EQ(snail.status, 0);
    EXPECT_EQ(snail.err, "tavro: 3 found, 3 saved\n");
    // ISO-2022-JP, UTF-8, and an attached file in base64.
    EXPECT_EQ(file("SNL01.DAT"), sent("sn1"));
    EXPECT_EQ(stamp("SNL01.DAT"), "2026-11-13 05:00:00");
    EXPECT_EQ(file("SNL02.DAT"), sent("sn2"));
    EXPECT_EQ(file("SNL03.DAT"), sent("sn3"));
}

TEST_F(Mailbox, MaildirMessagesAreTakenInTheOrderOfTheirDates) {
    copy("maildir", "Maildir");
    // Its files' names sort 21:00, 15:00, 09:00; their dates 09:00, 15:00,
    // 21:00: read by date, each sending replaces the one before.
    // (-MINBOX would be -MIN.)
    TavroRun run = runtavro(dir.path(), {"-S0", "-MMAILDIR"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "...." + kMailRead);
    EXPECT_EQ(file("MDIR01.DAT"), sent("md21"));
    EXPECT_EQ(stamp("MDIR01.DAT"), "2026-11-12 12:00:00");
    EXPECT_EQ(file("MDIR01.bak"), sent("md15"));
}

TEST_F(Mailbox, MaildirInTheGamesMailFolder) {
    fs::create_directories(dir.file("game/mail"));
    writebytes(dir.file("game/QZ46.DTF"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nKelsorn,game\\mail\\\r\n");
    copy("maildir", "game/mail/maildir");
    TavroRun run = runtavro(dir.path(), {"-S0", "-MMAILDIR"}, {{"QZ46", "game"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file("MDIR01.DAT"), sent("md21"));
}

// The time now as mtimeof gives a file's.
// The time `ahead` seconds from now: the clock that stamps files and the
// one time() reads may stand a second apart.
std::string nowstamp(int ahead = 0) {
    const std::time_t t = std::time(nullptr) + ahead;
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    return buf;
}

// The dots of `found` AKs, then the check run's of the `files` AK files
// in the folder, and the end.
std::string dots(int found, int files) { return std::string(found, '.') + std::string(files, '.') + kMailRead; }

TEST_F(Mailbox, EveryAkOfAMessageCarriesItsDateAndMachinesAreReturned) {
    copy("dates.mbox", "dates.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mdates.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, dots(15, 6));
    EXPECT_EQ(run.err, "tavro: 15 found, 7 saved, 4 returned, 4 not newer\n");
    struct Saved {
        const char* file;
        const char* key;
        const char* stamp;
    };
    for (const Saved& s : {
             // Sent on the 10th. The mail of the 6th, delivered after it,
             // attaches an older KAISER, and the mail of the 5th holds one
             // as its second AK: neither replaces it.
             Saved{"KAISER.DAT", "kaiser10", "2026-11-10 12:00:00"},
             // The text and the attachment of the 8th hold the same AK: it
             // is saved once, so the backup keeps the one of the 6th.
             Saved{"HORNET.DAT", "hornet08", "2026-11-08 12:00:00"},
             Saved{"HORNET.bak", "hornet06", nullptr},
             // Auto-Submitted: no is a person's mail.
             Saved{"PERSON.DAT", "person", "2026-11-12 03:00:00"},
             // 21:40 JST
             Saved{"JST01.DAT", "jst", "2026-11-14 12:40:00"},
             // a military zone letter: -0000
             Saved{"MIL01.DAT", "military", "2026-11-15 09:00:00"},
             // no Date: the Received: field's, after its last ";"
             Saved{"RCVD01.DAT", "received", "2026-11-16 01:00:00"},
         }) {
        EXPECT_EQ(file(s.file), sent(s.key)) << s.file;
        if (s.stamp) {
            EXPECT_EQ(stamp(s.file), s.stamp) << s.file;
        }
    }
    // The vacation reply's quoted KAISER (above), the plain bounce of
    // MAILER-DAEMON, the report with the empty return path and the one whose
    // report type is in capitals count as returned.
    for (const char* id : {"LANCER.DAT", "RETURN.DAT", "DSNAK.DAT", "KAISER.bak"}) {
        EXPECT_FALSE(exists(dir.file(id))) << id;
    }
}

TEST_F(Mailbox, ReturnedMailIsOfferedInPromptedExtractionAndListedWithItsSender) {
    copy("dates.mbox", "dates.mbox");
    // No returned mark is looked for in the listing pass; the bounce is
    // listed under the mail system's name.
    TavroRun run = runtavro(dir.path(), {"-S0", "dates.mbox"}, {}, "\n");
    EXPECT_NE(run.out.find(" LANCER   ランサー  ／ラン       ( KAI      ) メモ         :Mail Delivery Su\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" JST01    ジャスト  ／ジェイ     ( KAI      ) メモ         :ｼﾞｪｲ            \n"),
              std::string::npos);
}

TEST_F(Mailbox, IsoJisOfWindowsMailersAndLabelsThatLie) {
    copy("charsets.mbox", "charsets.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mcharsets.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, dots(7, 7));
    const std::string name = "tavro: CHARSETS.MBOX: message ";
    EXPECT_EQ(run.err,
              name + "6 <pitfall.0006@example.jp> from バロン, 2026/11/06 00:00: a text labelled Shift_JIS was read as "
                     "UTF-8 text\n" +
                  name + "7 <pitfall.0007@example.jp> from ボム, 2026/11/07 00:00: BOM01.DAT: UTF-8, converted to "
                         "Shift-JIS as it is read\n" +
                  name + "8 <pitfall.0008@example.jp> from ヒミツ, 2026/11/08 00:00: a part is encrypted or signed as "
                         "one opaque whole (S/MIME, .p7m), so it cannot be read\n" +
                  "tavro: 7 found, 7 saved\n");
    // ISO-2022-JP-MS, CP50220, CP50221 and ISO-2022-JP with NEC row 13 and
    // the NEC-selected IBM rows; unknown-8bit on Shift-JIS; UTF-8 labelled
    // Shift_JIS; the UTF-8 attachment with its byte order mark.
    for (const auto& [id, key] : std::vector<std::pair<std::string, std::string>>{{"JISMS", "jisms"},
                                                                                 {"CP50220", "cp50220"},
                                                                                 {"CP50221", "cp50221"},
                                                                                 {"PLAINJIS", "plainjis"},
                                                                                 {"UNKNOWN", "unknown"},
                                                                                 {"BARON", "baron"},
                                                                                 {"BOM01", "bom"}}) {
        EXPECT_EQ(file(id + ".DAT"), sent(key)) << id;
    }
}

TEST_F(Mailbox, ContentLengthsOfAnMboxAreHonouredWhereTheyAgree) {
    copy("cl2.mbox", "cl2.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mcl2.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 3 found, 3 saved\n");
    // The "From " line in the first text does not split it; the wrong
    // length of the second is passed over.
    for (const auto& [id, key, when] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"CL01", "cl01", "2026-11-01 00:00:00"},
             {"CL02", "cl02", "2026-11-02 00:00:00"},
             {"CL03", "cl03", "2026-11-03 00:00:00"}}) {
        EXPECT_EQ(file(id + ".DAT"), sent(key)) << id;
        EXPECT_EQ(stamp(id + ".DAT"), when) << id;
    }
}

TEST_F(Mailbox, LinesThatWouldEndTheScanAreLeftOutAndSaid) {
    copy("escline.mbox", "escline.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mescline.mbox"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, dots(3, 3));
    EXPECT_EQ(run.err,
              "tavro: ESCLINE.MBOX: message 2 <pitfall.0032@example.jp> from ニイ, 2026/11/02 00:00: 3 lines left out: "
              "each begins with ESC or holds a zero byte, which would end the mail there\n"
              "tavro: 3 found, 3 saved\n");
    for (const char* id : {"ESC01", "ESC02", "ESC03"}) {
        std::string key = id;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(file(std::string(id) + ".DAT"), sent(key)) << id;
    }
}

TEST_F(Mailbox, AnUndatedMaildirMessageIsUndatedAndAnUnreadableOneIsSaid) {
    copy("undated", "Maildir");
    // A delivery that left an empty file.
    fs::create_directory(dir.file("Maildir/new"));
    writebytes(dir.file("Maildir/new/1793000300.M3P1.example"), "");
    // The undated message comes after the dated ones, whatever its file's
    // name: the selection prompt lists the mail's AKs in that order.
    TempDir other;
    fs::copy(fspath(fixture("undated")), fspath(other.file("Maildir")), fs::copy_options::recursive);
    fs::create_directory(other.file("Maildir/new"));
    const TavroRun listed = runtavro(other.path(), {"-S0", "MAILDIR"}, {}, "\n");
    const std::size_t dated = listed.out.find(" DATED "), undated = listed.out.find(" UNDATED ");
    ASSERT_NE(dated, std::string::npos) << listed.out;
    ASSERT_NE(undated, std::string::npos) << listed.out;
    EXPECT_LT(dated, undated) << listed.out;
    const std::string before = nowstamp(-1);
    TavroRun run = runtavro(dir.path(), {"-S0", "-MMAILDIR"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, dots(2, 2));
    EXPECT_EQ(run.err, "tavro: MAILDIR: new/1793000300.M3P1.example: not a message that can be read\n"
                       "tavro: 2 found, 2 saved\n");
    EXPECT_EQ(file("DATED.DAT"), sent("dated"));
    EXPECT_EQ(stamp("DATED.DAT"), "2026-11-12 00:00:00");
    // Stamped when it was saved, not with the other player's date.
    EXPECT_EQ(file("UNDATED.DAT"), sent("undated"));
    EXPECT_GE(stamp("UNDATED.DAT"), before);
    EXPECT_LE(stamp("UNDATED.DAT"), nowstamp(1));
}

#ifndef _WIN32
// Mail built to exhaust the organiser's machine stays within bounds: a part
// larger than any AK's text is not decoded, parts nested too deep are not
// read, each said naming its message; the mails around them are saved. The
// mbox is read from the file as it goes, so a 20 MB picture costs no more
// memory than a small one.
TEST_F(Mailbox, HostileMailStaysWithinBounds) {
    const std::string make = "python3 " TAVRO_SOURCE_DIR "/tests/mailbox/gen/hostile_mbox.py '" + dir.file("h.mbox") + "' ";
    ASSERT_EQ(std::system((make + "600").c_str()), 0);
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mh.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "tavro: H.MBOX: message 1 <hostile.01@example.jp> from TARO, 2026/11/01 00:00: a part of 829979 bytes "
              "is larger than an AK's text can be (512 KB); not read\n"
              "tavro: H.MBOX: message 2 <hostile.deep19@example.jp> from JIRO, 2026/11/02 00:00: parts nested deeper "
              "than 16 are not read\n"
              "tavro: 2 found, 2 saved\n");
    EXPECT_TRUE(exists(dir.file("BIGPIC.DAT")));
    EXPECT_TRUE(exists(dir.file("PLAIN.DAT")));
    EXPECT_FALSE(exists(dir.file("DEEPAK.DAT")));

    long small = 0, large = 0;
    Started first = starttavro(dir.path(), {"-S0", "-Mh.mbox"});
    ASSERT_EQ(finish(first, nullptr, &small), 0);
    ASSERT_EQ(std::system((make + "20000").c_str()), 0);
    Started second = starttavro(dir.path(), {"-S0", "-Mh.mbox"});
    ASSERT_EQ(finish(second, nullptr, &large), 0);
    EXPECT_LT(large, small + 8 * 1024) << "peak " << large << " KB against " << small << " KB";
}

std::string crowded(const TempDir& dir, const std::string& kind, int count) {
    const std::string path = dir.file(kind + ".mbox");
    const std::string make = "python3 " TAVRO_SOURCE_DIR "/tests/mailbox/gen/crowded_mbox.py '" + path + "' " + kind +
                             " " + std::to_string(count);
    EXPECT_EQ(std::system(make.c_str()), 0);
    return path;
}

// Of a mail's text the capture keeps what the scan takes up also where it
// holds no AK: a quoted header line of a captured mail dates the AK after
// it, as it always has.
TEST_F(Mailbox, AQuotedHeaderLineStillDatesTheAkAfterIt) {
    crowded(dir, "quoted", 1);
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mquoted.mbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 found, 1 saved\n");
    EXPECT_EQ(stamp("QUOTED.DAT"), "2026-10-01 10:00:00");
}

#if !defined(__SANITIZE_ADDRESS__)  // its shadow memory is no measure of the run's
// The peak memory of a run on `mbox` (in KB), with its status and standard error.
long peakrun(const TempDir& dir, const std::string& mbox, int* status, std::string* err) {
    Started run = starttavro(dir.path(), {"-S0", "-M" + mbox});
    long peak = 0;
    *status = finish(run, err, &peak);
    return peak;
}

// A message of a million tiny parts (138 MB) is parsed up to its first ten
// thousand, which is said; the AK in its first part and the mails after it
// are saved, the AK in its last part is not. Its parts never all stand in
// memory at once (they would take gigabytes).
TEST_F(Mailbox, AMessageOfAMillionPartsIsReadUpToItsMostParts) {
    crowded(dir, "parts", 1000000);
    int status = -1;
    std::string err;
    const long peak = peakrun(dir, "parts.mbox", &status, &err);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err,
              "tavro: PARTS.MBOX: message 2 <crowded.2@example.jp> from JIRO, 2026/11/03 00:00: more than 10000 "
              "parts; the rest of the message is not read\n"
              "tavro: 3 found, 3 saved\n");
    for (const char* id : {"FIRST", "EARLY", "AFTER"}) EXPECT_TRUE(exists(dir.file(std::string(id) + ".DAT"))) << id;
    EXPECT_FALSE(exists(dir.file("LATE.DAT")));
    EXPECT_LT(peak, 100 * 1024) << "peak " << peak << " KB";
}

// A mailbox of a hundred thousand small mails (88 MB), every thousandth
// with an AK, is read a message at a time, and of its text only what may
// hold an AK or a header line is kept: the run takes a fraction of the
// mailbox's size, and saves every AK.
TEST_F(Mailbox, AMailboxOfManySmallMailsIsReadAMessageAtATime) {
    const std::string mbox = crowded(dir, "messages", 100000);
    const long kb = static_cast<long>(fs::file_size(fspath(mbox)) / 1024);
    int status = -1;
    std::string err;
    const long peak = peakrun(dir, "messages.mbox", &status, &err);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "tavro: 100 found, 100 saved\n");
    for (const char* id : {"AK999", "AK50999", "AK99999"}) EXPECT_TRUE(exists(dir.file(std::string(id) + ".DAT"))) << id;
    EXPECT_LT(peak, kb / 3) << "peak " << peak << " KB of a mailbox of " << kb << " KB";
}
#endif
#endif

#else

TEST_F(Mailbox, InternetMailIsRefusedWithoutTheReader) {
    copy("entries.mbox", "entries.mbox");
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mentries.mbox"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "ファイル読み込み失敗。:ENTRIES.MBOX\n");
    EXPECT_EQ(run.err,
              "tavro: ENTRIES.MBOX: a mailbox (mbox); this tavro was built without the reader of Internet mail "
              "(TAVRO_MAILBOX=OFF)\n");
}

#endif

}  // namespace
}  // namespace tavro::test
