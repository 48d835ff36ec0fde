// When a message was sent, as the capture's header line states it.
#pragma once

#include <cstdint>
#include <optional>

#include "mailbox/captureline.h"
#include "mailbox/gmime.h"

namespace tavro::mailbox {

// The host's local time zone, taken once for a whole mailbox. Asked for
// it without TZ set, GLib reads the zone's file anew each time, under a lock
// that every thread shares. Read-only, so many threads may use it.
class LocalZone {
public:
    LocalZone() : zone_(g_time_zone_new_local()) {}
    GTimeZone* get() const { return zone_.get(); }

private:
    Zone zone_;
};

struct SentDate {
    MailDate local;
    int64_t unixtime = 0;  // for putting the messages of a Maildir in order
};

// The first of these that is a date from 1980 to 2079: the Date: field in
// local time (a zone written JST is +0900); the date of the topmost Received: field (the last hop, the
// arrival), in local time; the date of the mbox "From " line `marker`,
// which mailbox writers put down in local time already. Nothing when none
// is. Local time is that of `zone`.
std::optional<SentDate> sentdate(GMimeMessage* message, const char* marker, const LocalZone& zone);

}  // namespace tavro::mailbox
