// Bounces: mail the mail system sent back undelivered.
#pragma once

#include <string_view>

#include "mailbox/gmime.h"

namespace tavro::mailbox {

// A delivery status report (multipart/report; report-type=delivery-status),
// or a message whose Subject says it came back.
bool isreturned(GMimeMessage* message);

// The Subject (decoded, UTF-8) of a returned message: the words the common
// mail systems put there, in any case, or the returned mark of the service.
bool returnedsubject(std::string_view subject);

}  // namespace tavro::mailbox
