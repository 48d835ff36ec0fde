// The reader of Internet mail: a mailbox file (mbox), a single saved message
// (RFC 5322, as .eml files hold one) or a Maildir folder, turned into the
// text of a captured mail file that the mail extraction scans.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace tavro::mailbox {

enum class Format { mbox, message, maildir };

// For each message, in mailbox order (a Maildir's by the date each message
// carries, then by file name): one header line of the captured layout that
// begins with "mail", carrying the message's date in local time (or none)
// and its sender, with the returned mark for a bounce or a machine's reply;
// then the lines of its text parts and attached AK data files in CP932,
// each part closed by an empty line. The header line stands for every AK
// of the message. A message that cannot be parsed, and a line that would
// end the scan of the text, are errors on `con` that name the message; the
// rest is read. Nothing, after an error line on `con`, when the mail cannot
// be read at all.
// What a reply to a message needs, as its headers give it: the addresses of
// its From: and Reply-To: (their first mailbox, the addr-spec alone), its
// subject decoded to UTF-8 and its Message-ID without the angle brackets;
// each empty when the message gives none. Taken as the mail gives them:
// whoever writes with them makes them safe.
struct ReplyHeaders {
    std::string from;
    std::string replyto;
    std::string subject;
    std::string messageid;
};

struct Capture {
    std::string text;
    // Each message's subject (CP932; empty when it has none, or none that
    // Shift-JIS can hold), by where its header line begins in `text`.
    std::vector<std::pair<std::size_t, std::string>> subjects;
    // Each message's reply headers, in the order (and at the places) of
    // `subjects`.
    std::vector<ReplyHeaders> replyheaders;
};
std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, Format format);

// Whether this build reads Internet mail at all: one built without GMime
// (TAVRO_MAILBOX=OFF, as every Windows build) recognises it and refuses it.
bool available();

}  // namespace tavro::mailbox
