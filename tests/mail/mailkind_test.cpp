// Telling Internet mail from captured mail files by their first lines: no
// captured file passes for a mailbox or a message, and no mailbox or
// message for a captured file.
#include "mail/mailkind.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/paramname.h"
#include "support/tempdir.h"

namespace tavro {
namespace {

using mailbox::MailFormat;

struct Head {
    const char* what;
    std::string text;
    std::optional<MailFormat> format;
};

class FirstLines : public ::testing::TestWithParam<Head> {};

TEST_P(FirstLines, TellTheKindOfMail) {
    const Head& h = GetParam();
    EXPECT_EQ(internetmailtext(h.text), h.format) << h.what;
}

const std::string kBody = "\r\nHere is my AK.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Mail, FirstLines,
    ::testing::Values(
        // Internet mail, as mailers and mail systems write it
        Head{"mbox", "From kei@example.jp Sun Nov  1 12:40:00 2026\nFrom: kei@example.jp\n\n", MailFormat::mbox},
        Head{"mbox of a mail client", "From - Mon Jan 01 00:00:00 2026\r\nX-Mozilla-Status: 0001\r\n", MailFormat::mbox},
        Head{"mbox of the mail system", "From MAILER-DAEMON Tue Nov  3 22:01:00 2026\n", MailFormat::mbox},
        Head{"message", "Return-Path: <kei@example.jp>\r\nReceived: from mail.example.jp\r\n\tby mx.example.net; "
                        "Sun, 01 Nov 2026 21:40:00 +0900\r\nFrom: kei@example.jp\r\n" + kBody,
             MailFormat::message},
        Head{"message, MIME first", "MIME-Version: 1.0\nContent-Type: text/plain\n\nbody\n", MailFormat::message},
        Head{"message of header fields alone", "Subject: AK\nX-Note: none\n", MailFormat::message},
        // captured mail files: each header layout of the service's readers
        Head{"form A", std::string("No.0012  Subject: AK") + std::string(20, ' ') + "95/03/12 21:33\nFrom:     TARO\n",
             std::nullopt},
        Head{"form B", "mail 95/03/12 21:33 TARO\n", std::nullopt},
        Head{"form C", "0012 95/03/12 21:33" + std::string(21, ' ') + "TARO\n", std::nullopt},
        Head{"form D, which begins like a field", "Date:  95-03-12 21:33:07  From:TARO\nSubject: AK\n\n",
             std::nullopt},
        Head{"form E, whose lines are like fields", "Time: 95/03/12 21:33 : sent\nFrom: TARO\n\n", std::nullopt},
        Head{"form F", "受信日時                 95/03/12 21:33:07\n件名    : AK\n", std::nullopt},
        Head{"a title", "==== 受信メール（大会エントリー用フォルダ） ====\r\n\r\n", std::nullopt},
        Head{"an AK", "12000,3000\n\"NAME\"\n", std::nullopt},
        // nearly Internet mail
        Head{"From without a date", "From the organiser: the entries\n\n", std::nullopt},
        Head{"From without a sender", "From  Sun Nov  1 12:40:00 2026\n", std::nullopt},
        Head{"fields of no message", "Note: bring your AK\nTeam: red\n\nbody\n", std::nullopt},
        Head{"a field, then text", "From: TARO\nthe AK follows\n\n", std::nullopt},
        Head{"an empty line first", "\nFrom: TARO\n\n", std::nullopt},
        Head{"a folded line first", " Subject: AK\n\n", std::nullopt},
        Head{"a field name with a blank", "My name: TARO\nDate: today\n\n", std::nullopt},
        Head{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<Head>& info) { return test::paramname(info.param.what); });

TEST(FirstLines, HeaderFieldsBeyondTheHeadAreNoMessage) {
    // Fields up to the end of what is looked at, with no empty line: a
    // message's header ends long before.
    std::string head;
    while (head.size() < 64 * 1024) head += "Subject: AK\n";
    EXPECT_EQ(internetmailtext(head.substr(0, 64 * 1024)), std::nullopt);
}

TEST(MailFiles, AFolderWithCurAndNewIsAMaildir) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    fs::create_directories(dir.file("Box/cur"));
    EXPECT_EQ(internetmail(dir.file("Box"), {}), std::nullopt);
    fs::create_directories(dir.file("Box/new"));
    EXPECT_EQ(internetmail(dir.file("Box"), {}), MailFormat::maildir);
    EXPECT_TRUE(ismaildir(dir.file("BOX"), {}));  // found whatever its case
    test::writebytes(dir.file("mbox"), "From kei@example.jp Sun Nov  1 12:40:00 2026\n");
    EXPECT_EQ(internetmail(dir.file("MBOX"), {}), MailFormat::mbox);
    EXPECT_EQ(internetmail(dir.file("missing"), {}), std::nullopt);
}

}  // namespace
}  // namespace tavro
