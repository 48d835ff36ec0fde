// When a message was sent, as the capture's header line states it.
#pragma once

#include <cstdint>
#include <optional>

#include "mailbox/captureline.h"
#include "mailbox/gmime.h"

namespace tavro::mailbox {

struct SentDate {
    MailDate local;
    int64_t unixtime = 0;  // for putting the messages of a Maildir in order
};

// The first of these that is a date from 1980 to 2079: the Date: field in
// local time (a zone written JST is +0900); the date of the topmost Received: field (the last hop, the
// arrival), in local time; the date of the mbox "From " line `marker`,
// which mailbox writers put down in local time already. Nothing when none
// is.
std::optional<SentDate> sentdate(GMimeMessage* message, const char* marker);

}  // namespace tavro::mailbox
