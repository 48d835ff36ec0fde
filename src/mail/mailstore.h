// The mail file as read from disk, kept for the rest of the run: prompted and
// numbered extraction scan it twice (listing pass, selection pass). Internet
// mail is kept as the capture text its messages make.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/filefailure.h"
#include "mailbox/mailbox.h"
#include "run/run_context.h"

namespace tavro {

struct MailStore {
    std::string name;  // the mail file's name as the settings give it
    std::string text;  // its DOS text: CR bytes dropped, ended at a Ctrl-Z
    // Refused for its contents (UTF-8 that Shift-JIS cannot hold) when it
    // was read as a definition file: not read, nor refused, a second time.
    bool unfit = false;
    bool internet = false;  // made by the reader of Internet mail
    // Internet mail: each message's subject by where its header line
    // begins in `text`, in that order.
    std::vector<std::pair<std::size_t, std::string>> subjects;
    // Internet mail: each message's reply headers, beside `subjects`.
    std::vector<mailbox::ReplyHeaders> replyheaders;

    // The subject of the message whose header line is `headerline` (a view
    // of `text`); empty for any other line.
    std::string_view subjectat(std::string_view headerline) const;
    // The reply headers of that message; null for any other line.
    const mailbox::ReplyHeaders* replyheadersat(std::string_view headerline) const;
};

// The text of `mailfile`, read on the first call of the run (a file written
// in UTF-8 converted) and held once; the failure when the file cannot be
// read (only a regular file is read), or one without a reason when it
// cannot be used (whatever refused it has said why).
platform::Expected<const MailStore*> mailtext(RunContext& ctx, const std::string& mailfile);

// Notes that `mailfile` was refused for its contents, which an error has said.
void refusedmail(RunContext& ctx, const std::string& mailfile);

}  // namespace tavro
