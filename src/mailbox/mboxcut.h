// An mbox cut at its messages' "From " lines and the messages read on
// several threads, their capture text put together in the mailbox's order:
// the same text, subjects and lines on standard error as reading the
// messages one after the other gives.
#pragma once

#include <optional>
#include <string>

#include "mailbox/mailbox.h"
#include "mailbox/sentdate.h"
#include "platform/console.h"

namespace tavro::mailbox {

// Nothing when the mbox is not to be read so: one thread, fewer than two
// messages, a file that cannot be read (reading it one message at a time
// tells why), or a message that does not end where the next "From " line
// begins (a length in its header that leads past it, a message that cannot
// be read): those are read one after the other, as ever.
std::optional<Capture> readmboxcut(platform::Console& con, const std::string& dospath, const LocalZone& zone,
                                   unsigned threads);

// The messages of the mbox from the one that begins at `from` (numbered
// `first` in what is said of them) to its end, read one after the other.
std::optional<Capture> readmboxfrom(platform::Console& con, const LocalZone& zone, const std::string& dospath,
                                    gint64 from, int first);

}  // namespace tavro::mailbox
