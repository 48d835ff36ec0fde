// What a mail file holds: the capture of the service's mail reader, or
// Internet mail (a mailbox, a single message, a Maildir folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailbox/mailbox.h"
#include "platform/hostnames.h"

namespace tavro {

// The format of the Internet mail at `dospath`; nothing for anything else
// (a captured mail file, or a file that cannot be read), which is read as a
// captured mail file.
std::optional<mailbox::MailFormat> internetmail(const std::string& dospath, const platform::HostNames& names);

// Whether a captured mail file's text holds any mail: a header line of one
// of the captured layouts, or the first line of an AK. A file that holds
// neither (a rules file taken for a mail file) gives nothing to extract.
bool holdsmail(std::string_view text);

// A folder with cur/ and new/ in it.
bool ismaildir(const std::string& dospath, const platform::HostNames& names);

// The format that the first bytes of a file (CR LF or LF lines) show:
// an mbox begins with a "From " line (a sender, then a date with its
// time); a message begins with header fields up to an empty line (or the
// end), among them Date:, From:, Subject:, Message-ID:, MIME-Version:,
// Received: or Return-Path:. A line that is one of the captured header
// layouts is never taken for either, so that a captured file whose first
// lines are its header lines reads as it always did.
std::optional<mailbox::MailFormat> internetmailtext(std::string_view head);

}  // namespace tavro
