// The text of a mail as the extraction scans it, in blocks of whole lines:
// one for a mail file read from disk or a mailbox read whole; for an mbox
// read while the first scan goes on, the blocks that have come so far, and
// more until the reading has ended. A block never moves once it has come,
// so the views of it that a scan holds stay good.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "mailbox/mailbox.h"
#include "platform/console.h"

namespace tavro {

class MailText {
public:
    // A text read whole, with its messages' subjects when it is the capture
    // of Internet mail.
    explicit MailText(std::string whole);
    explicit MailText(mailbox::Capture capture);
    // The capture of `stream`, read on a thread of its own from now on.
    explicit MailText(std::unique_ptr<mailbox::MboxStream> stream);
    // Waits for the reading.
    ~MailText();
    MailText(const MailText&) = delete;
    MailText& operator=(const MailText&) = delete;

    // Block i once it has come; null when the text has no more.
    const std::string* block(std::size_t i) const;
    // Whether what its messages said is still to be said: the reading went
    // on beside the run, and nothing was said yet.
    bool unsaid() const { return !said_; }
    // Waits for the reading to end, then says what its messages said on
    // `con`, once (a text read whole has said it already). A reading that
    // failed fails here, once that is said.
    void finish(platform::Console& con) const;

    // The subject of the message whose header line is `headerline` (a view
    // of a block); empty for any other line.
    std::string_view subjectat(std::string_view headerline) const;
    // The reply headers of that message; null for any other line.
    const mailbox::ReplyHeaders* replyheadersat(std::string_view headerline) const;

private:
    // A stretch of the capture put in. It becomes a block once it ends with
    // a line feed (until then the next ones join it), so that a line never
    // spans two blocks.
    void add(mailbox::Capture&& stretch);
    void publish();
    void end(std::exception_ptr failure);

    mutable std::mutex lock_;
    mutable std::condition_variable grown_;
    std::deque<std::string> blocks_;
    mailbox::Capture pending_;  // stretches not ended by a line feed yet
    // Each message's subject and reply headers, by where its header line
    // begins in its block.
    std::map<const char*, std::size_t> messages_;
    std::deque<std::string> subjects_;  // deques: what a scan was handed stays where it is
    std::deque<mailbox::ReplyHeaders> replyheaders_;
    bool ended_ = true;
    std::exception_ptr failure_;
    std::unique_ptr<mailbox::MboxStream> stream_;
    mutable bool said_ = true;
    std::thread reader_;
};

}  // namespace tavro
