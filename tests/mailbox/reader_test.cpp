// The capture text the reader makes of the test mail (tests/mailbox/gen):
// what the extraction then scans as it scans a captured mail file.
#include <gtest/gtest.h>

#include "mailbox/mailbox.h"
#include "mailbox/returned.h"
#include "support/bytefile.h"
#include "support/padded.h"

namespace tavro::mailbox {
namespace {

std::string fixture(const std::string& name) { return std::string(TAVRO_MAIL_FIXTURES) + "/" + name; }

// An AK as its player sent it, as the capture holds it: LF line ends.
std::string aklines(const std::string& key) {
    std::string text = test::readbytes(fixture("aks/" + key + ".DAT"));
    std::string lf;
    for (char c : text)
        if (c != '\r') lf.push_back(c);
    return lf;
}

std::string pad(const std::string& sender) { return test::padded(sender, 40); }

TEST(Capture, MessageIsItsHeaderLineThenItsText) {
    platform::BufferConsole con;
    std::optional<Capture> captured = capturetext(con, fixture("single.eml"), MailFormat::message);
    ASSERT_TRUE(captured);
    std::optional<std::string> text = captured->text;
    // Its subject stands by its header line.
    ASSERT_EQ(captured->subjects.size(), 1u);
    EXPECT_EQ(captured->subjects[0].first, 0u);
    ASSERT_TRUE(text);
    // Date: 08:00 +0900 in the local time of the tests, UTC.
    EXPECT_EQ(*text, "mail 26/11/10 23:00 " + pad("ケイ") + "\n保存したメールです。\n" + aklines("eml") + "\n");
    EXPECT_EQ(con.errors(), "");
}

TEST(Capture, EveryMessageOfAnMboxHasItsHeaderLine) {
    platform::BufferConsole con;
    std::optional<Capture> captured = capturetext(con, fixture("entries.mbox"), MailFormat::mbox);
    ASSERT_TRUE(captured);
    std::optional<std::string> text = captured->text;
    // Each message's subject by where its header line begins; none of the
    // ninth, whose text is HTML alone: nothing of it is kept.
    ASSERT_EQ(captured->subjects.size(), 9u);
    for (const auto& [at, subject] : captured->subjects) EXPECT_EQ(text->compare(at, 5, "mail "), 0) << at;
    ASSERT_TRUE(text);
    std::string headers;
    for (std::size_t pos = 0; pos < text->size();) {
        std::size_t end = text->find('\n', pos) + 1;
        if (text->compare(pos, 5, "mail ") == 0) headers += text->substr(pos, end - pos);
        pos = end;
    }
    EXPECT_EQ(headers, "mail 26/11/01 12:40 " + pad("ケイ") + "\n" +
                           "mail 26/11/02 00:15 " + pad("ジョウ") + "\n" +
                           "mail 26/11/03 09:05 " + pad("ゲン") + "\n" +
                           "mail 26/11/03 22:01 " + pad("Mail Delivery System") + "  返却\n" +
                           // no Date: the Received: field's
                           "mail 26/11/05 01:00 " + pad("ロウ") + "\n" +
                           // neither: the "From " line's, local time already
                           "mail 26/11/06 08:30 " + pad("サキ") + "\n" +
                           "mail 26/11/07 11:00 " + pad("ケイ") + "\n" +
                           "mail 26/11/08 03:30 " + pad("タカ") + "\n" +
                           "mail 26/11/09 03:30 " + pad("ケン") + "\n" +
                           "mail 26/11/10 03:30 " + pad("エモ") + "\n");
    // The attached AK follows its header line, closed by an empty line; the
    // text beside it (which holds no AK), the note and the picture attached
    // with it are not there.
    EXPECT_NE(text->find("mail 26/11/03 09:05 " + pad("ゲン") + "\n" + aklines("m03") + "\n" + "mail 26/11/03 22:01"),
              std::string::npos);
    EXPECT_EQ(text->find("機体データを添付します。"), std::string::npos);
    // The bounce holds the AK of the returned original.
    EXPECT_NE(text->find(aklines("m04")), std::string::npos);
}

TEST(Capture, MissingFileIsNothing) {
    // The extraction's caller says that the mail file cannot be read, and why.
    platform::BufferConsole con;
    EXPECT_FALSE(capturetext(con, fixture("missing.mbox"), MailFormat::mbox));
    EXPECT_EQ(con.errors(), "");
}

TEST(Returned, SubjectsOfBounces) {
    for (const char* subject : {"Undelivered Mail Returned to Sender", "Returned mail: see transcript for details",
                                "Mail delivery failed: returning message to sender", "Undeliverable: entry",
                                "Delivery Status Notification (Failure)", "failure notice",
                                "\xE3\x80\x90\xE8\xBF\x94\xE5\x8D\xB4\xE3\x80\x91 entry"}) {
        EXPECT_TRUE(returnedsubject(subject)) << subject;
    }
    for (const char* subject : {"entry", "Delivery Status Notification (Delay)", "Re: returned AK?"}) {
        EXPECT_FALSE(returnedsubject(subject)) << subject;
    }
}

}  // namespace
}  // namespace tavro::mailbox
