// The replies to the players (--replies): each message tavro writes is read
// back by real mail software, Python's email package under its strict
// policy and s-nail reading all.mbox (tests/replies/read_replies.py), from
// mail that Python's email package made (tests/replies/replies_mail.py):
// one case a message, the hostile senders and subjects among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "cli/mail_support.h"
#include "cli/run_tavro.h"
#include "support/utf8text.h"

namespace tavro::test {
namespace {

#if TAVRO_HAS_MAILBOX && !defined(_WIN32)

namespace fs = std::filesystem;
using nlohmann::json;

// The path ends in a slash because the script names are appended to it directly; TAVRO_SOURCE_DIR
// has to be a string literal for the two to join.
const std::string kTools = TAVRO_SOURCE_DIR "/tests/replies/";

// Each test gets a folder of its own with a newly made r.mbox and an empty out/. A test that runs
// the program more than once in it calls fresh() between runs whose results must not depend on
// each other.
class Replies : public ::testing::Test {
protected:
    TempDir dir;

    // A script that fails, or a missing python3, gives a status other than 0, and a fatal failure
    // here keeps the test body from running on no mail at all.
    void SetUp() override {
        ASSERT_EQ(std::system(("python3 " + kTools + "replies_mail.py '" + dir.file("r.mbox") + "'").c_str()), 0);
        ASSERT_TRUE(makedir(dir.file("out")));
    }

    // The limit of 13000 is what makes OVER01, worth 14000Cr, fail its check. No sender's address
    // is set here, so a test gives one through `more` or `env`, or leaves it out on purpose.
    TavroRun download(std::vector<std::string> more = {}, const std::map<std::string, std::string>& env = {}) {
        std::vector<std::string> args{"-S0", "-MAX13000", "-Mr.mbox", "--replies", "out"};
        args.insert(args.end(), more.begin(), more.end());
        return runtavro(dir.path(), args, env);
    }

    // The replies in out/ as the mail software reads them.
    json read() {
        // The variable hides the type of the same name when used alone, as in readbytes(json).
        // Before `::` the compiler looks only for types and namespaces, so json::object() and
        // json::parse() still mean the library's.
        const std::string json = dir.file("replies.json");
        const std::string cmd = "python3 " + kTools + "read_replies.py '" + dir.file("out") + "' > '" + json + "'";
        // An empty object stands for a reader that failed, so that a caller can test for
        // "messages" instead of meeting a parse error on half-written output.
        if (std::system(cmd.c_str()) != 0) return json::object();
        return json::parse(readbytes(json));
    }

    // The folder as before the first run: no AK saved, no reply.
    void fresh() {
        // AKs saved by an earlier run would be compared with those of the mail, and some could
        // then be refused as not newer, which changes their replies. Only .DAT and .bak files go:
        // r.mbox, the templates and _TAVRO.ERR stay.
        for (const fs::directory_entry& e : fs::directory_iterator(fspath(dir.path()))) {
            const std::string ext = e.path().extension().string();
            if (ext == ".DAT" || ext == ".bak") fs::remove(e.path());
        }
        fs::remove_all(fspath(dir.file("out")));
        makedir(dir.file("out"));
    }

    // Gives the first header of exactly this name, case included. "(none)" for a missing one is
    // the same text that Case::to uses, so the two compare directly.
    static std::string header(const json& message, const std::string& name) {
        for (const json& h : message["headers"]) {
            if (h[0] == name) return h[1];
        }
        return "(none)";
    }
};

// The 15 found are the 14 answered and RET01, whose mail came back. Of the 14, OVER01, CUT01 and
// one of the two TWICE01 are not saved, which leaves 11. The one without an address is ADDR01.
const std::string kSummary =
    "tavro: 14 replies written to out, 1 of them without an address to send it to (add it by hand)\n"
    "tavro: 15 found, 11 saved, 1 returned, 1 not newer (see _TAVRO.ERR)\n";

// The whole body the built-in wording gives when no --title is set, for comparison byte for byte.
// The pilot is fixed as ケイ, whoever sent the mail; an empty `name` drops its line altogether.
std::string body(const std::u8string& sender, const std::u8string& id, const std::u8string& name,
                 const std::u8string& result) {
    return utf8(sender + u8" 様\n\nAK データをお送りいただき、ありがとうございました。\n\nID:         " + id +
                (name.empty() ? u8"" : u8"\n機体名:     " + name) + u8"\nパイロット: ケイ\n\n" + result +
                u8"\n\nご不明な点は、このメールへの返信でお知らせください。\n");
}

TEST_F(Replies, EachAkOfTheMailIsAnsweredAndReadsBackInMailSoftware) {
    TavroRun run = download({"--from", "cup@example.net"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kSummary);
    const json found = read();
    ASSERT_TRUE(found.contains("messages")) << "the replies could not be read";

    // One expected reply. Its place in `cases` is also its place in the reader's "messages", so
    // the order of the rows matters.
    struct Case {
        // The number counts the replies, not the AKs found: RET01 gets none, so REPLY01 follows
        // CUT01 as 0006.
        const char* file;
        const char* to;  // "(none)": no To: line
        std::u8string subject;
        const char* inreplyto;
        std::u8string sender;  // as the body greets
    };
    // The two TWICE01 rows answer reply.05 before reply.03. The second of them, ms[3] below, is
    // the one told that its AK is not newer.
    const std::vector<Case> cases{
        {"0001-SAVE01.eml", "kei@example.jp", u8"Re: エントリー", "<reply.01@example.jp>", u8"ケイ"},
        {"0002-OVER01.eml", "jou@example.jp", u8"Re: entry", "<reply.02@example.jp>", u8"jou@example.jp"},
        {"0003-TWICE01.eml", "gen@example.jp", u8"Re: entry", "<reply.05@example.jp>", u8"gen@example.jp"},
        {"0004-TWICE01.eml", "gen@example.jp", u8"Re: entry", "<reply.03@example.jp>", u8"gen@example.jp"},
        {"0005-CUT01.eml", "rou@example.jp", u8"Re: entry", "<reply.04@example.jp>", u8"rou@example.jp"},
        // the returned mail of RET01 is not answered
        {"0006-REPLY01.eml", "taka.entries@example.jp", u8"Re: entry", "<reply.07@example.jp>", u8"taka@example.jp"},
        // a sender's name holding a line break and "Bcc:"
        {"0007-CRLF01.eml", "ken@example.jp", u8"Re: entry", "<reply.08@example.jp>", u8""},
        // an address that is only an encoded word: none to write to
        {"0008-ADDR01.eml", "(none)", u8"Re: entry", "<reply.09@example.jp>", u8""},
        // a line break and "Bcc:" inside the subject's encoded word
        {"0009-SUBJ01.eml", "emi@example.jp", u8"Re: エントリー Bcc: victim@example.org", "<reply.10@example.jp>",
         u8"emi@example.jp"},
        {"0010-RE01.eml", "ai@example.jp", u8"Re: エントリー", "<reply.11@example.jp>", u8"ai@example.jp"},
        {"0011-RE02.eml", "yu@example.jp", u8"Re: entry", "<reply.12@example.jp>", u8"yu@example.jp"},
        {"0012-LONG01.eml", "ri@example.jp",
         u8"Re: entry long subject of an AK sent by mail long subject of an AK sent by mail long subject of an AK "
         u8"sent by mail long subject of an AK sent by mail long subject of an AK sent by mail long subject of an AK "
         u8"sent by mail long subject of an AK sent by mail long subject of an AK sent by mail end",
         "<reply.13@example.jp>", u8"ri@example.jp"},
        {"0013-NOSUBJ.eml", "na@example.jp", u8"Re: AK データ", "<reply.14@example.jp>", u8"na@example.jp"},
        // the ID "../E\V", named as its saved file is (___E_V.DAT)
        {"0014-___E_V.eml", "ha@example.jp", u8"Re: entry", "<reply.15@example.jp>", u8"ha@example.jp"},
    };
    // The list is compared whole, so a reply too many, such as one to RET01, fails as surely as a
    // missing one.
    std::vector<std::string> files;
    for (const Case& c : cases) files.push_back(c.file);
    files.push_back("all.mbox");
    EXPECT_EQ(found["files"].get<std::vector<std::string>>(), files);
    EXPECT_EQ(found["mbox"], cases.size());
    // Fatal, since the loop below indexes the messages by the rows of `cases`.
    ASSERT_EQ(found["messages"].size(), cases.size());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const json& m = found["messages"][i];
        SCOPED_TRACE(c.file);
        std::set<std::string> names;
        for (const json& h : m["headers"]) {
            names.insert(h[0].get<std::string>());
            // Nothing of the mail's tricks became a header of its own.
            EXPECT_EQ(h[1].get<std::string>().find('\n'), std::string::npos);
        }
        std::set<std::string> expected{"Date", "From", "Subject", "Message-Id", "In-Reply-To", "References",
                                       "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
        // Made a std::string first, because comparing two char pointers would compare addresses
        // and not text.
        if (std::string(c.to) != "(none)") expected.insert("To");
        EXPECT_EQ(names, expected);
        // The set above swallows repeated names; the count catches a header that is there twice.
        EXPECT_EQ(m["headers"].size(), expected.size());
        EXPECT_EQ(header(m, "From"), "cup@example.net");
        EXPECT_EQ(header(m, "To"), c.to);
        EXPECT_EQ(header(m, "Subject"), utf8(c.subject));
        EXPECT_EQ(header(m, "In-Reply-To"), c.inreplyto);
        EXPECT_EQ(header(m, "References"), c.inreplyto);
        // "@example.net>" is 13 characters long, so it must be found exactly 13 before the end:
        // the ID takes its domain from the --from address. With no such header, "(none)" gives 6 -
        // 13, which wraps to a value other than npos, and the check fails.
        EXPECT_EQ(header(m, "Message-Id").find("@example.net>"), header(m, "Message-Id").size() - 13);
        EXPECT_EQ(m["charset"], "iso-2022-jp");
        EXPECT_TRUE(m["crlf"].get<bool>());
        // 78 is the length mail software is advised to keep lines to, 998 the most a line may
        // have, line end not counted. LONG01's subject has to be folded to fit.
        EXPECT_LE(m["longest_header"].get<int>(), 78);
        EXPECT_LE(m["longest_line"].get<int>(), 998);
        // s-nail reads the same from the mailbox.
        EXPECT_EQ(m["snail"]["subject"], utf8(c.subject));
        // s-nail's side gives an empty string, not "(none)", where there is no To: line.
        EXPECT_EQ(m["snail"]["to"], std::string(c.to) == "(none)" ? "" : c.to);
        // The body from s-nail comes without newlines at its end, so those of Python's reading are
        // taken off before the two are compared.
        std::string text = m["body"];
        while (!text.empty() && text.back() == '\n') text.pop_back();
        EXPECT_EQ(m["snail"]["body"], text);
        if (!c.sender.empty()) {
            EXPECT_EQ(m["body"].get<std::string>().find(utf8(c.sender + u8" 様\n")), 0u);
        }
    }
    // Each fate as the player reads it.
    const json& ms = found["messages"];
    EXPECT_EQ(ms[0]["body"], body(u8"ケイ", u8"SAVE01", u8"アイリス",
                                  u8"この AK は SAVE01.DAT として保存し、エントリーを受け付けました。"));
    // 14000Cr is the AK's own value, above the 13000 that download() sets as the limit.
    EXPECT_EQ(ms[1]["body"],
              body(u8"jou@example.jp", u8"OVER01", u8"アイリス",
                   u8"この AK は、検査で次の異常が見つかったため、受け付けていません。\n"
                   u8"下の説明のとおりに直したデータを、もう一度送ってください。\n\n"
                   u8"・異常:\n    機体価値が違います。  14000Cr\n"
                   u8"  意味: 機体価値が大会の上限か下限を外れています。値は AK のものです。\n"
                   u8"  直し方: 大会のルールの範囲に収まるように AK を組み直してください。"));
    EXPECT_EQ(ms[3]["body"], body(u8"gen@example.jp", u8"TWICE01", u8"アイリス",
                                  u8"この AK は、すでに受け付けた TWICE01.DAT より新しくないため、取り込みませんでした。\n"
                                  u8"受け付け済みのデータがそのまま有効です。"));
    EXPECT_EQ(ms[4]["body"], body(u8"rou@example.jp", u8"CUT01", u8"アイリス",
                                  u8"この AK は、メールの中で途中までしか届いていませんでした。\n"
                                  u8"AK データファイルの全体を、もう一度送ってください。"));
}

// The shipped template and the built-in wording are run with the same title and must agree in all
// 14 bodies; an edit to one alone fails here.
TEST_F(Replies, TheTournamentTemplateAndCharsetAreTheOrganisers) {
    // The template installed beside the program is the wording built in.
    TavroRun run = download({"--from", "cup@example.net", "--reply-template", TAVRO_SOURCE_DIR "/src/replies/reply-template.txt",
                             "--title", "秋の大会"});
    ASSERT_EQ(run.status, 0);
    const json shipped = read();
    fresh();
    run = download({"--from", "cup@example.net", "--title", "秋の大会"});
    ASSERT_EQ(run.status, 0);
    const json builtin = read();
    ASSERT_EQ(builtin["messages"].size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(shipped["messages"][i]["body"], builtin["messages"][i]["body"]);
    EXPECT_NE(builtin["messages"][0]["body"].get<std::string>().find(utf8(u8"\n大会: 秋の大会\n")), std::string::npos);

    // The organiser's own wording, in UTF-8 as a desk of today writes it.
    writebytes(dir.file("mine.txt"), utf8(u8"# 注釈\n{ID}（{PILOT}）: {RESULT}\n{TITLE}\n以上\n"));
    fresh();
    // Here the sender comes from TAVRO_FROM instead of --from, and no --title is given, so {TITLE}
    // is empty.
    run = download({"--reply-template", "mine.txt", "--reply-charset", "utf-8"}, {{"TAVRO_FROM", "org@example.net"}});
    ASSERT_EQ(run.status, 0);
    const json mine = read();
    ASSERT_EQ(mine["messages"].size(), 14u);
    EXPECT_EQ(mine["messages"][0]["charset"], "utf-8");
    EXPECT_EQ(header(mine["messages"][0], "From"), "org@example.net");
    // The not-newer reply is checked because its {RESULT} spans two lines. The template's # line
    // is gone, and so is the whole line that held only the empty {TITLE}.
    EXPECT_EQ(mine["messages"][3]["body"],
              utf8(u8"TWICE01（ケイ）: この AK は、すでに受け付けた TWICE01.DAT より新しくないため、取り込みませんでした。\n"
                   u8"受け付け済みのデータがそのまま有効です。\n以上\n"));

    // A placeholder that does not exist is refused before any work.
    writebytes(dir.file("typo.txt"), "{ID} {RESLUT}\n");
    // The run before saved TWICE01.DAT; unless it is removed, the last check of this test could
    // not show that the refused run saved nothing.
    fresh();
    run = download({"--from", "cup@example.net", "--reply-template", "typo.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tavro: typo.txt: {RESLUT} is no placeholder of the replies' template\n");
    EXPECT_FALSE(exists(dir.file("TWICE01.DAT")));
}

// Both runs must stop before any AK is saved, so the folder stays as SetUp left it and the second
// needs no fresh().
TEST_F(Replies, WithoutTheOrganisersAddressNothingIsDone) {
    TavroRun run = download();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tavro: --replies needs the organiser's address to send them from: give --from ADDRESS or set "
              "TAVRO_FROM\n");
    EXPECT_FALSE(exists(dir.file("SAVE01.DAT")));
    EXPECT_TRUE(listdir(dir.file("out")).empty());
    // An address a header could be forged with is none.
    run = download({"--from", "cup@example.net\r\nBcc: x@example.org"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tavro: --from cup@example.net\r\nBcc: x@example.org: not an address the replies can be sent from "
              "(local@domain)\n");
    EXPECT_FALSE(exists(dir.file("SAVE01.DAT")));
}

TEST_F(Replies, AReplyIsReplacedWholeAndAFailedOneIsSaid) {
    // An older, longer reply of the same name leaves nothing of itself.
    writebytes(dir.file("out/0001-SAVE01.eml"), std::string(5000, 'x'));
    // A reply that cannot be written: a folder holds its name.
    ASSERT_TRUE(makedir(dir.file("out/0002-OVER01.eml")));
    // The folder in the way costs one reply, 13 instead of 14, and the exit status becomes 1. The
    // AKs are counted as in kSummary: a reply that fails does not undo a save.
    TavroRun run = download({"--from", "cup@example.net"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavro: out\\0002-OVER01.eml: Is a directory; the reply was not written\n"
                       "tavro: 13 replies written to out, 1 of them without an address to send it to (add it by hand)\n"
                       "tavro: 15 found, 11 saved, 1 returned, 1 not newer (see _TAVRO.ERR)\n");
    const std::string first = readbytes(dir.file("out/0001-SAVE01.eml"));
    // Looks for 21 x in a row, which only the 5000 of the old file would give.
    EXPECT_EQ(first.find('x' + std::string(20, 'x')), std::string::npos);
    EXPECT_EQ(first.find("Date: "), 0u);
    // The replies after the failed one are still written.
    EXPECT_TRUE(exists(dir.file("out/0003-TWICE01.eml")));
}

// Prompted extraction answers the chosen AKs (and the one cut short, which
// every reading reports); the pilot filter its pilot's last AK, after the
// scan, as a reply to that AK's own mail.
TEST_F(Replies, PromptedExtractionAndThePilotFilterAnswerWhatTheyTook) {
    // Started directly, as download() passes the mail with -M, which asks nothing. The line "1-3"
    // answers the prompt. CUT01 is 0004 here and 0005 in the full download, since only one TWICE01
    // was chosen.
    TavroRun run = runtavro(dir.path(), {"-S0", "r.mbox", "--replies", "out", "--from", "cup@example.net"}, {}, "1-3\n");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> files = listdir(dir.file("out"));
    // Sorted so that the order in which the folder is listed does not matter; digits sort before
    // the "a" of all.mbox.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"0001-SAVE01.eml", "0002-OVER01.eml", "0003-TWICE01.eml", "0004-CUT01.eml",
                                        "all.mbox"}));
    fresh();
    run = runtavro(dir.path(), {"-S0", "-Mr.mbox", "-PILOTケイ", "--replies", "out", "--from", "cup@example.net"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 replies written to out\ntavro: 14 found, 1 saved\n");
    const json found = read();
    ASSERT_EQ(found["messages"].size(), 1u);
    // The same AK is 0013 in the full download; the numbers start again with each run's own
    // replies.
    EXPECT_EQ(found["messages"][0]["file"], "0001-NOSUBJ.eml");
    EXPECT_EQ(header(found["messages"][0], "To"), "na@example.jp");
    EXPECT_EQ(header(found["messages"][0], "In-Reply-To"), "<reply.14@example.jp>");
}

// Stands outside the fixture as it needs no r.mbox: this mail gives its sender as a bare name,
// TARO, with no address and no message ID to refer to.
TEST(RepliesCaptured, ACapturedMailsReplyGreetsItsSenderAndHasNoAddress) {
    TempDir dir;
    writebytes(dir.file("mail.txt"), mailof("CAP", 1));
    ASSERT_TRUE(makedir(dir.file("out")));
    TavroRun run = runtavro(dir.path(), {"-S0", "-Mmail.txt", "--replies", "out", "--from", "cup@example.net"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavro: 1 replies written to out, 1 of them without an address to send it to (add it by hand)\n"
                       "tavro: 1 found, 1 saved\n");
    const std::string eml = readbytes(dir.file("out/0001-CAP0001.eml"));
    // The line break in front ties the search to the start of a header line, so that "To:" inside
    // another header or the text does not count.
    EXPECT_EQ(eml.find("\r\nTo:"), std::string::npos);
    // Only the Japanese part of the subject is an encoded word; "Re: AK" stays plain.
    EXPECT_NE(eml.find("\r\nSubject: Re: AK =?iso-2022-jp?"), std::string::npos);
    EXPECT_EQ(eml.find("In-Reply-To"), std::string::npos);
    // Under the strict policy a defect in the message raises an exception, so Python exits with a
    // status other than 0 and the check of the command fails.
    const std::string cmd = "python3 -c \"import email,email.policy,sys; m=email.message_from_bytes(open(sys.argv[1],'rb')"
                            ".read(),policy=email.policy.strict); sys.stdout.write(m.get_content())\" '" +
                            dir.file("out/0001-CAP0001.eml") + "' > '" + dir.file("body.txt") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The lines end in CR LF here, as this command passes the content on unchanged, where the
    // bodies from read() have a bare newline.
    EXPECT_EQ(readbytes(dir.file("body.txt")).find(utf8(u8"TARO 様\r\n")), 0u);
}

#endif

}  // namespace
}  // namespace tavro::test
