// Bounces and replies no person wrote: mail the mail system sent back
// undelivered, and the answers of machines (vacation replies), which quote
// what they answer.
#pragma once

#include <string_view>

#include "mailbox/gmime.h"

namespace tavro::mailbox {

// A delivery status report (multipart/report; report-type=delivery-status),
// a message sent automatically (Auto-Submitted other than "no"), one with
// the empty return path of the mail system's own messages, one from the
// mail system (MAILER-DAEMON, postmaster), or a message whose Subject says
// it came back.
bool isreturned(GMimeMessage* message);

// The Subject (decoded, UTF-8) of a returned message: the words the common
// mail systems put there, in any case, or the returned mark of the service.
bool returnedsubject(std::string_view subject);

}  // namespace tavro::mailbox
