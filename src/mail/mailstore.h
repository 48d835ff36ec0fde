// The mail file as read from disk, kept for the rest of the run: prompted and
// numbered extraction scan it twice (listing pass, selection pass). Internet
// mail is kept as the capture text its messages make.
#pragma once

#include <memory>
#include <string>

#include "platform/filefailure.h"
#include "mail/mailtext.h"
#include "mailbox/mailbox.h"
#include "run/run_context.h"

namespace tavro {

struct MailStore {
    std::string name;  // the mail file's name as the settings give it
    // Its DOS text (CR bytes dropped, ended at a Ctrl-Z), or the capture of
    // Internet mail, with each message's subject and reply headers.
    std::unique_ptr<MailText> text;
    // Refused for its contents (UTF-8 that Shift-JIS cannot hold) when it
    // was read as a definition file: not read, nor refused, a second time.
    bool unfit = false;
    bool internet = false;  // made by the reader of Internet mail
};

// The text of `mailfile`, read on the first call of the run (a file written
// in UTF-8 converted) and held once; the failure when the file cannot be
// read (only a regular file is read), or one without a reason when it
// cannot be used (whatever refused it has said why).
platform::Expected<const MailStore*> mailtext(RunContext& ctx, const std::string& mailfile);

// Notes that `mailfile` was refused for its contents, which an error has said.
void refusedmail(RunContext& ctx, const std::string& mailfile);

}  // namespace tavro
