// The reading of an mbox one message after the other from any of its
// messages on, for the reader that cuts an mbox at its "From " lines and
// reads its messages on several threads (streammbox, mailbox.h).
#pragma once

#include <gmime/gmime.h>

#include <optional>
#include <string>

#include "mailbox/mailbox.h"
#include "mailbox/sentdate.h"
#include "platform/console.h"

namespace tavro::mailbox {

// The messages of the mbox from the one that begins at `from` (numbered
// `first` in what is said of them) to its end, read one after the other.
std::optional<Capture> readmboxfrom(platform::Console& con, const LocalZone& zone, const std::string& dospath,
                                    gint64 from, int first);

}  // namespace tavro::mailbox
