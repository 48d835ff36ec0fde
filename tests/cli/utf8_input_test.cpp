// Inputs saved by today's editors: definition files, AK data files, mail
// files and game logs in UTF-8 give the run that the same files in Shift-JIS
// give, with one warning each; Shift-JIS is never taken for UTF-8.
#include <gtest/gtest.h>

#include "cli/mail_support.h"
#include "cli/rule_tournament.h"
#include "platform/utf8input.h"
#include "support/utf8text.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::test {
namespace {

using namespace std::string_literals;

const std::string kBom = "\xEF\xBB\xBF";

// What a run leaves: the console, the status and the two work files.
struct Outcome {
    TavroRun run;
    std::string list, report;
};

Outcome outcome(TournamentRun& r, const std::vector<std::string>& args) {
    Outcome o{r.run(args), r.listfile(), r.errfile()};
    return o;
}

void expectsame(const Outcome& got, const Outcome& want, const char* what) {
    EXPECT_EQ(got.run.out, want.run.out) << what;
    EXPECT_EQ(got.run.status, want.run.status) << what;
    EXPECT_EQ(got.list, want.list) << what;
    EXPECT_EQ(got.report, want.report) << what;
}

TEST(Utf8Input, DefinitionFileInUtf8RulesAsInShiftJis) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    r.write("B.DAT", r.ak({r.t.weapon(0), r.t.weapon(1, "", "左手")}));
    const std::string rules = crlf("; 春の大会\nMAX 14500\n-シールド\n");
    r.write("CUP.DEF", rules);
    const Outcome sjis = outcome(r, {"CUP.DEF"});
    // The comment line bans the empty name, as it always did, and is said.
    const std::string summary =
        "tavro: CUP.DEF:1: a blank line (or one of a comment only) bans the empty name: every AK with an empty slot is "
        "refused\ntavro: 2 checked, 0 passed, 2 refused (see _TAVRO.ERR)\n";
    ASSERT_EQ(sjis.run.err, summary);
    ASSERT_NE(sjis.report.find("シールド"), std::string::npos);  // the rules did refuse B

    for (const std::string& text : {cp932toutf8(rules), kBom + cp932toutf8(rules)}) {
        ASSERT_TRUE(platform::isutf8input(text));
        r.write("CUP.DEF", text);
        const Outcome fromutf8 = outcome(r, {"CUP.DEF"});
        expectsame(fromutf8, sjis, "UTF-8 rules");
        EXPECT_EQ(fromutf8.run.err, "tavro: CUP.DEF: UTF-8, converted to Shift-JIS as it is read\n" + summary.substr(0, summary.find("tavro: 2")) +
                                        summary.substr(summary.find("tavro: 2")));
    }
}

// Rules that cannot be Shift-JIS are not used: the file is then no
// definition file and is taken for the mail file, which cannot be read
// either. The error is said once.
TEST(Utf8Input, RulesThatCannotBeShiftJisAreNotUsed) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    const std::string hangul = utf8(u8"MAX 100\r\n-한\r\n");
    r.write("CUP.DEF", hangul);
    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.out, "ファイル読み込み失敗。:CUP.DEF\n");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "tavro: CUP.DEF:2: a character that Shift-JIS cannot hold; the file is not used\n");
    EXPECT_FALSE(exists(r.dir.file("_TAVRO.LST")));
}

// UTF-8 katakana are Shift-JIS in form too (ランサー is 繝ｩ繝ｳ繧ｵ繝ｼ), but
// read far better as UTF-8: with or without a byte-order mark they are
// converted, and the name they ban refuses the AK. So does a rules file
// written in UTF-16 or EUC-JP.
TEST(Utf8Input, Utf8KatakanaWithoutAByteOrderMarkAreConverted) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    const std::string lancer = utf8(u8"-ライフル\r\nMAX 14000\r\n");
    ASSERT_TRUE(text::iscp932(lancer));
    const std::string summary = "tavro: 1 checked, 0 passed, 1 refused (see _TAVRO.ERR)\n";
    const std::string refused = "使用禁止武器違反。    1)ライフル";
    struct Case {
        const char* code;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", lancer},
        {"UTF-8", kBom + lancer},
        // As Python's codecs write them.
        {"UTF-16", "\xff\xfe\x2d\x00\xe9\x30\xa4\x30\xd5\x30\xeb\x30\x0d\x00\x0a\x00\x4d\x00\x41\x00\x58\x00\x20\x00\x31\x00\x34\x00\x30\x00\x30\x00\x30\x00\x0d\x00\x0a\x00"s},
        {"EUC-JP", "\x2d\xa5\xe9\xa5\xa4\xa5\xd5\xa5\xeb\x0d\x0a\x4d\x41\x58\x20\x31\x34\x30\x30\x30\x0d\x0a"s},
    };
    for (const Case& c : cases) {
        r.write("CUP.DEF", c.bytes);
        TavroRun run = r.run({"CUP.DEF"});
        EXPECT_EQ(run.err, std::string("tavro: CUP.DEF: ") + c.code + ", converted to Shift-JIS as it is read\n" + summary)
            << c.code;
        EXPECT_EQ(run.out, "." + kFindings) << c.code;
        EXPECT_NE(r.errfile().find(refused), std::string::npos) << c.code;
    }
}

// Shift-JIS whose bytes happen to be UTF-8 too: the half-width line is a
// name line with an empty name, so the AK's empty weapon slots are refused,
// as the same rules without the tricky line but with an empty line do.
TEST(Utf8Input, ShiftJisThatLooksLikeUtf8StaysShiftJis) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    const std::string tricky = "MAX 14000\r\nﾖｰﾖｰ\r\n";
    ASSERT_TRUE(text::isutf8(tricky));
    r.write("CUP.DEF", "MAX 14000\r\n\r\n");
    const Outcome plain = outcome(r, {"CUP.DEF"});
    ASSERT_NE(plain.report.find("使用禁止武器違反。"), std::string::npos);
    r.write("CUP.DEF", tricky);
    const Outcome got = outcome(r, {"CUP.DEF"});
    expectsame(got, plain, "tricky Shift-JIS rules");
    EXPECT_EQ(got.run.err,
              "tavro: CUP.DEF:2: half-width katakana (a name is written in full-width characters) bans the empty name: "
              "every AK with an empty slot is refused\ntavro: 1 checked, 0 passed, 1 refused (see _TAVRO.ERR)\n");
}

TEST(Utf8Input, AkDataFilesInUtf8AreReadConverted) {
    TournamentRun r;
    const AkFixture a = r.rifleak().set(field::name, "ソード").set(field::note, "ﾒﾓ　２");
    r.write("A.DAT", a);
    r.write("B.DAT", r.rifleak());
    const Outcome sjis = outcome(r, {});
    const std::string summary = "tavro: 2 checked, 2 passed, 0 refused\n";
    ASSERT_EQ(sjis.run.err, summary);

    const std::string converted = cp932toutf8(a.bytes());
    ASSERT_TRUE(platform::isutf8input(converted));
    r.write("A.DAT", converted);
    const Outcome fromutf8 = outcome(r, {});
    expectsame(fromutf8, sjis, "UTF-8 AK file");
    EXPECT_EQ(fromutf8.run.err, "tavro: A.DAT: UTF-8, converted to Shift-JIS as it is read\n" + summary);

    // A character Shift-JIS lacks: the file is passed over, like one that
    // holds no AK, and the run that had to leave it out ends with status 1.
    const std::string hangul = utf8(u8"\r\n\"한\"\r\n");
    r.write("A.DAT", cp932toutf8(r.rifleak().bytes()) + hangul);
    const Outcome unfit = outcome(r, {});
    EXPECT_EQ(unfit.run.out, ".." + kNoAbnormality);
    EXPECT_EQ(unfit.run.status, 1);
    EXPECT_EQ(unfit.list, crlf(akline(1, "B") + "\n"));
    EXPECT_EQ(unfit.run.err, "tavro: A.DAT:3: a character that Shift-JIS cannot hold; the file is not used\n"
                             "tavro: 1 checked, 1 passed, 0 refused, 1 not read\n");
}

TEST(Utf8Input, MailAndGameLogInUtf8) {
    TournamentRun r;
    const std::string mail = headerC("95/03/12 21:33", "タロウ") + mailak(r.rifleak());
    r.write("mail.txt", cp932toutf8(mail));
    TavroRun run = r.run({"-Mmail.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".." + kMailRead);
    EXPECT_EQ(run.err, "tavro: MAIL.TXT: UTF-8, converted to Shift-JIS as it is read\ntavro: 1 found, 1 saved\n");
    EXPECT_EQ(readbytes(r.dir.file("AK000001.DAT")), savedak(r.rifleak()));

    r.write("A.DAT", r.rifleak());
    const std::string log = rankingline("ブレイド", 0, 0, 0, 0, kRiflePrice + 3000) +
                            moneyline("ケイ", kRiflePrice + 3000, 0);
    r.write("GAME.LOG", cp932toutf8(log));
    run = r.run({"A.DAT", "-LGAME.LOG"});
    EXPECT_EQ(run.out, "." + kNoAbnormality);
    EXPECT_EQ(run.err, "tavro: GAME.LOG: UTF-8, converted to Shift-JIS as it is read\n"
                       "tavro: 1 checked, 1 passed, 0 refused\n");
    EXPECT_EQ(r.errfile(), "");
}

}  // namespace
}  // namespace tavro::test

namespace tavro::test {
namespace {

// A line added by a modern editor to a Shift-JIS rules file is UTF-8: it is
// converted alone, the Shift-JIS lines stay as they are, and it is said.
TEST(Utf8Input, Utf8LineInAShiftJisFileIsConvertedAlone) {
    TournamentRun r;
    r.write("A.DAT", r.rifleak());
    r.write("CUP.DEF", "-ビームライフル\r\n" + utf8(u8"-ライフル\n") + "MAX 14000\r\n");
    TavroRun run = r.run({"CUP.DEF"});
    EXPECT_EQ(run.err, "tavro: CUP.DEF:2: UTF-8 in a Shift-JIS file: 1 line converted to Shift-JIS as it is read\n"
                       "tavro: 1 checked, 0 passed, 1 refused (see _TAVRO.ERR)\n");
    EXPECT_NE(r.errfile().find("使用禁止武器違反。    1)ライフル"), std::string::npos);
}

}  // namespace
}  // namespace tavro::test
