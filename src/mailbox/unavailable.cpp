// The mailbox reader of a build without GMime: Internet mail is recognised,
// and refused.
#include "mailbox/mailbox.h"

namespace tavro::mailbox {

bool available() { return false; }

std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, MailFormat format) {
    const char* what = format == MailFormat::mbox ? "a mailbox (mbox)"
                       : format == MailFormat::message ? "an Internet mail message"
                                                   : "a Maildir folder";
    con.error(dospath + ": " + what + "; this tavro was built without the reader of Internet mail (TAVRO_MAILBOX=OFF)");
    return std::nullopt;
}

}  // namespace tavro::mailbox
