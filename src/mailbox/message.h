// One message of a mailbox as the capture text holds it.
#pragma once

#include <optional>
#include <string>

#include "mailbox/cp932.h"
#include "mailbox/gmime.h"
#include "mailbox/notes.h"
#include "mailbox/sentdate.h"

namespace tavro::mailbox {

struct MessageCapture {
    std::optional<SentDate> date;
    std::string text;
};

// The header line (when the message has a date: see sentdate) with the
// sender (the From: display name, else its address) and, for a returned
// message, the returned mark; then the body (see bodytext). `marker` is the
// message's mbox "From " line, or null.
MessageCapture capturemessage(GMimeMessage* message, const char* marker, Cp932& cp932, Notes& notes);

}  // namespace tavro::mailbox
