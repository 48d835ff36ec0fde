// The header line that the mailbox reader writes for each message is read
// by the extraction as the header line of a captured mail: its date, its
// sender text and its returned mark.
#include <gtest/gtest.h>

#include "mail/header.h"
#include "mailbox/captureline.h"

namespace tavro {
namespace {

using mailbox::headerline;
using mailbox::Mark;

struct Read {
    MailDate date;
    std::string sender;
    bool returned;
};

Read readback(const std::string& line) {
    std::optional<HeaderForm> form = matchheader(line);
    EXPECT_TRUE(form && form->form == 'B') << line;
    if (!form) return {};
    std::string text = line.substr(0, 79);
    return {readmaildate(line, form->datecolumn), sendertext(text, form->textcolumn),
            hasreturnedmark(text, form->textcolumn)};
}

TEST(CaptureLine, CarriesDateSenderAndMark) {
    const std::string line = headerline(MailDate{46, 11, 1, 21, 5}, "ナギ", Mark::none);
    EXPECT_EQ(line, "mail 26/11/01 21:05 ナギ" + std::string(36, ' ') + "\n");
    Read r = readback(line);
    EXPECT_EQ(r.date.year, 46);  // years since 1980
    EXPECT_EQ(r.date.month, 11);
    EXPECT_EQ(r.date.day, 1);
    EXPECT_EQ(r.date.hour, 21);
    EXPECT_EQ(r.date.minute, 5);
    EXPECT_EQ(r.sender, "ﾅｷﾞ" + std::string(13, ' '));
    EXPECT_FALSE(r.returned);

    // Years of the last century stay there.
    EXPECT_EQ(readback(headerline(MailDate{15, 3, 12, 0, 0}, "TARO", Mark::none)).date.year, 15);
}

TEST(CaptureLine, ReturnedMarkStaysOutOfTheSenderText) {
    Read r = readback(headerline(MailDate{46, 11, 4, 7, 1}, "Mail Delivery System", Mark::returned));
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.sender, "Mail Delivery Sy");
    // A sender of 40 bytes and more, even one that narrows to half, leaves
    // the mark where the extraction finds it, past the sender text.
    const std::string wide = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶ";  // 44 bytes
    const std::string line = headerline(MailDate{46, 11, 4, 7, 1}, wide, Mark::returned);
    r = readback(line);
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.sender, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(line.substr(20, 40), wide.substr(0, 40));
}

TEST(CaptureLine, SenderIsCutWholeAndControlBytesAreBlanks) {
    // 39 single bytes and a double-byte character: the character does not
    // fit and is left out whole.
    const std::string line = headerline(MailDate{46, 1, 2, 3, 4}, std::string(39, 'a') + "ケ", Mark::none);
    EXPECT_EQ(line.substr(20), std::string(40, 'a').replace(39, 1, " ") + "\n");
    EXPECT_EQ(headerline(MailDate{46, 1, 2, 3, 4}, "a\tb\nc", Mark::none).substr(20, 5), "a b c");
}

}  // namespace
}  // namespace tavro
