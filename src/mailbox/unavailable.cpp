// The mailbox reader of a build without GMime: Internet mail is recognised,
// and refused.
#include "mailbox/mailbox.h"

#include "platform/messages.h"
#include "text/cformat.h"

namespace tavro::mailbox {

bool available() { return false; }

// No stream is made and nothing is said here; the refusal comes from capturetext.
std::unique_ptr<MboxStream> streammbox(const platform::Console&, const std::string&) { return nullptr; }

std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, MailFormat format) {
    // The last branch takes whatever is neither mbox nor message, so a new MailFormat would be
    // called a Maildir folder until it gets a branch of its own.
    const char* what = format == MailFormat::mbox ? _("a mailbox (mbox)")
                       : format == MailFormat::message ? _("an Internet mail message")
                                                   : _("a Maildir folder");
    con.error(text::cformat(_("%s: %s; this tavro was built without the reader of Internet mail (TAVRO_MAILBOX=OFF)"),
                            dospath.c_str(), what));
    return std::nullopt;
}

}  // namespace tavro::mailbox
