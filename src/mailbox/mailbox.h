// The reader of Internet mail: a mailbox file (mbox), a single saved message
// (RFC 5322, as .eml files hold one) or a Maildir folder, turned into the
// text of a captured mail file that the mail extraction scans.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace tavro::mailbox {

enum class MailFormat { mbox, message, maildir };

// What a reply to a message needs, as its headers give it: the addresses of
// its From: and Reply-To: (their first mailbox, the bare local@domain), its
// subject decoded to UTF-8 and its Message-ID without the angle brackets;
// each empty when the message gives none. Taken as the mail gives them:
// whoever writes with them makes them safe.
struct ReplyHeaders {
    std::string from;
    std::string replyto;
    std::string subject;
    std::string messageid;
};

// For each message, in mailbox order (a Maildir's by the date each message
// carries, then by file name): one header line of the captured layout that
// begins with "mail", carrying the message's date in local time (or none)
// and its sender, with the returned mark for a bounce or a machine's reply;
// then the lines of its text parts and attached AK data files in CP932,
// each part closed by an empty line; a part with no line the mail scan can
// take up (an AK's first line, or what may be a captured mail's header
// line) is left out, so that a large mailbox of chat costs little memory.
// The header line stands for every AK of the message. A line that would end
// the scan of the text is an error on `con` that names the message, and so
// is a message that cannot be parsed: in a Maildir the rest is read, in an
// mbox (where nothing after it can be told apart) not. A part too large or
// nested too deep for an AK, and the parts of a message past the most that
// are parsed, are warnings; the rest is read. The mbox or message file is
// read a message at a time from the file. Nothing, after an error line on
// `con`, when the mail cannot be read at all.
struct Capture {
    std::string text;
    // Each message's subject (CP932; empty when it has none, or none that
    // Shift-JIS can hold), by where its header line begins in `text`: of
    // each message of which more than its header line is kept.
    std::vector<std::pair<std::size_t, std::string>> subjects;
    // Each message's reply headers, in the order (and at the places) of
    // `subjects`.
    std::vector<ReplyHeaders> replyheaders;
};

// `stretch`, a capture of the messages that come next, added at the end of
// `into`: its subjects' places move with its text.
inline void append(Capture& into, Capture&& stretch) {
    const std::size_t base = into.text.size();
    into.text += stretch.text;
    for (auto& [at, subject] : stretch.subjects) into.subjects.emplace_back(base + at, std::move(subject));
    for (ReplyHeaders& reply : stretch.replyheaders) into.replyheaders.push_back(std::move(reply));
}
std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, MailFormat format);

// An mbox read on threads of its own while the run goes on with what has
// come of it: the same capture as capturetext() gives, handed over in
// stretches in the mailbox's order as its messages are read, and the same
// lines said, once the reading has ended.
class MboxStream {
public:
    virtual ~MboxStream() = default;
    // Reads every message, each stretch of the capture (its subjects at
    // places within the stretch) handed to `stretch` as it comes. Runs on a
    // thread of the caller's; touches no console.
    virtual void run(const std::function<void(Capture&&)>& stretch) = 0;
    // Once run() has ended: what the messages said, said on `con`.
    virtual void sayon(platform::Console& con) = 0;
};
// Nothing when the mbox is not to be read so (one thread to read with, a
// file that cannot be opened or cut at its messages): capturetext() then
// reads it, or tells why it cannot.
std::unique_ptr<MboxStream> streammbox(const platform::Console& con, const std::string& dospath);

// Whether this build reads Internet mail at all: one built without GMime
// (TAVRO_MAILBOX=OFF, as every Windows build) recognises it and refuses it.
bool available();

}  // namespace tavro::mailbox
