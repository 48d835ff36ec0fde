// The driver of the mailbox reader: an mbox or a single message, its MIME
// tree, charsets and dates, into the capture text the extraction scans.
#include "drivers/drivers.h"
#include "mailbox/mailbox.h"
#include "platform/console.h"

namespace tavro::fuzz {

// The first byte picks the format: bit 0 set an mbox, else one message;
// the rest is the file.
void drivemailbox(std::string_view input) {
    unsigned char mode = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    input.remove_prefix(input.empty() ? 0 : 1);
    const std::string path = put("MAIL.MBX", input);
    platform::BufferConsole con;
    const mailbox::MailFormat format = (mode & 1) ? mailbox::MailFormat::mbox : mailbox::MailFormat::message;
    const std::optional<mailbox::Capture> captured = mailbox::capturetext(con, path, format);
    const std::optional<std::string> text = captured ? std::optional<std::string>(captured->text) : std::nullopt;
#if !TAVRO_HAS_MAILBOX
    require(!text && con.failed(), "a build without the reader refuses Internet mail");
    return;
#endif
    require(text.has_value(), "a file that can be read gives a capture text");
    require(text->find('\r') == std::string::npos, "the capture text is DOS text: no CR");
    require(text->empty() || text->back() == '\n', "the capture text ends with a line end");
    // The reader keeps nothing from one mail to the next.
    const std::optional<mailbox::Capture> again = mailbox::capturetext(con, path, format);
    require(again && again->text == *text, "the same file gives the same capture text");
    for (const auto& [at, subject] : captured->subjects) {
        require(text->compare(at, 5, "mail ") == 0, "a subject stands by a message's header line");
    }
}

}  // namespace tavro::fuzz
