// One message of a mailbox as the capture text holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailbox/cp932.h"
#include "mailbox/gmime.h"
#include "mailbox/parts.h"
#include "mailbox/mailbox.h"
#include "mailbox/sentdate.h"
#include "platform/console.h"

namespace tavro::mailbox {

struct MessageCapture {
    std::optional<SentDate> date;
    std::string text;
    std::string subject;  // CP932, as the report shows it
    ReplyHeaders reply;
};

// Where a message is found: the mail file as the user named it, and the
// message in it ("message 3 <id@host>", or a Maildir file's name).
struct MessagePlace {
    std::string_view file;
    std::string message;
};

// The header line (see headerline; a message without any date has one too,
// see sentdate) with the sender (the From: display name, else its address)
// and, for a returned message, the returned mark; then the body (see
// bodytext), whose warnings name the message with its sender and date.
// `marker` is the message's mbox "From " line, or null. A message whose
// parts were cut is warned about.
MessageCapture capturemessage(platform::Console& con, const MessagePlace& place, GMimeMessage* message,
                              const char* marker, Cp932& cp932, const LocalZone& zone, Parts parts);

// An mbox's message as its notes name it: "message 3 <id@host>", or
// "message 3" when it has no Message-ID.
std::string numbered_message(int number, GMimeMessage* message);

// The message's lines added to the capture; its subject and reply headers
// only where the message holds something the scan takes up (its header
// line stands for AKs): the subject of a message without any is never shown.
void keep(Capture& capture, MessageCapture&& m);

}  // namespace tavro::mailbox
