/*
 * Turns one parsed mail into the text, subject and reply headers that a capture holds.
 * capturemessage works out the date and sender first, since both the header line and the prefix of
 * the warnings are built from them, and then appends the body. keep joins the result to the
 * growing capture, so the order of its calls is the order of the messages in the text.
 */
#include "mailbox/message.h"

#include "mailbox/notes.h"
#include "mailbox/parts.h"
#include "mailbox/returned.h"
#include "platform/messages.h"
#include "text/cformat.h"

namespace tavro::mailbox {

namespace {

// The first mailbox of the list, looking into groups.
InternetAddressMailbox* firstmailbox(InternetAddressList* list) {
    if (!list) return nullptr;
    for (int i = 0; i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) return INTERNET_ADDRESS_MAILBOX(address);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            // A group without any mailbox gives null here, and the search goes on with the next
            // address of the list.
            if (InternetAddressMailbox* member =
                    firstmailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address))))
                return member;
        }
    }
    return nullptr;
}

// The display name when CP932 can hold it, else the address.
std::string sender(GMimeMessage* message, Cp932& cp932) {
    InternetAddressMailbox* from = firstmailbox(g_mime_message_get_from(message));
    if (!from) return {};
    const char* name = internet_address_get_name(INTERNET_ADDRESS(from));
    if (name && *name) {
        // A name that is missing, empty or not convertible falls through to the address; if that
        // fails too, the sender is empty and messagename leaves out the "from".
        if (std::optional<std::string> shown = cp932.header(name)) return *shown;
    }
    const char* address = internet_address_mailbox_get_addr(from);
    return address ? cp932.header(address).value_or(std::string{}) : std::string{};
}

// "message 3 <id@host> from ケイ, 2026/11/06 21:40"
std::string messagename(const MessagePlace& place, std::string_view sender, const std::optional<SentDate>& date) {
    const std::string shown = shownsender(sender);
    const char* message = place.message.c_str();
    if (!date) return shown.empty() ? place.message : text::cformat(_("%s from %s"), message, shown.c_str());
    const MailDate& d = date->local;
    // MailDate counts its years from 1980: 46 is shown as 2026.
    const int year = 1980 + d.year;
    return shown.empty() ? text::cformat(_("%s %04d/%02d/%02d %02d:%02d"), message, year, d.month, d.day, d.hour, d.minute)
                         : text::cformat(_("%s from %s, %04d/%02d/%02d %02d:%02d"), message, shown.c_str(), year,
                                         d.month, d.day, d.hour, d.minute);
}

// A std::string must not be built from a null pointer, and GMime gives null for a header the mail
// lacks.
const char* orempty(const char* text) { return text ? text : ""; }

std::string firstaddress(InternetAddressList* list) {
    InternetAddressMailbox* mailbox = firstmailbox(list);
    return mailbox ? orempty(internet_address_mailbox_get_addr(mailbox)) : std::string();
}

// These stay as GMime gives them, not converted to CP932 as the sender and subject of the capture
// are; of several addresses only the first is taken.
ReplyHeaders replyheaders(GMimeMessage* message) {
    return {firstaddress(g_mime_message_get_from(message)), firstaddress(g_mime_message_get_reply_to(message)),
            orempty(g_mime_message_get_subject(message)), orempty(g_mime_message_get_message_id(message))};
}

}  // namespace

MessageCapture capturemessage(platform::Console& con, const MessagePlace& place, GMimeMessage* message,
                              const char* marker, Cp932& cp932, const LocalZone& zone, Parts parts) {
    MessageCapture capture;
    capture.date = sentdate(message, marker, zone);
    const std::string from = sender(message, cp932);
    std::optional<MailDate> local;
    if (capture.date) local = capture.date->local;
    capture.text = headerline(local, from, isreturned(message) ? Mark::returned : Mark::none);
    Notes notes(con, place.file, messagename(place, from, capture.date));
    // Said before the body is read, so it precedes the warnings about single parts; `parts` goes
    // on to bodytext, which then skips the last part, as it may be incomplete.
    if (parts == Parts::cut) notes.warn(text::cformat(_("more than %d parts; the rest of the message is not read"), kMostParts));
    capture.text += bodytext(g_mime_message_get_mime_part(message), cp932, notes, parts);
    if (const char* subject = g_mime_message_get_subject(message)) {
        // A subject that CP932 cannot hold is left empty, like a missing one; the message itself
        // is kept.
        capture.subject = cp932.header(subject).value_or(std::string());
    }
    capture.reply = replyheaders(message);
    return capture;
}

std::string numbered_message(int number, GMimeMessage* message) {
    const char* id = g_mime_message_get_message_id(message);
    return id ? text::cformat(_("message %d <%s>"), number, id) : text::cformat(_("message %d"), number);
}

void keep(Capture& capture, MessageCapture&& m) {
    // True when something follows the first line: a lone 60-byte line has its line feed at 59, and
    // 59 + 1 < 60 fails. Without a line feed, npos + 1 wraps to 0, so any text that isn't empty
    // passes.
    if (m.text.find('\n') + 1 < m.text.size()) {
        // The offset is where this message's text will begin, so it must be taken before the text
        // is appended below. Both lists grow together, which keeps their entries paired by index.
        capture.subjects.emplace_back(capture.text.size(), std::move(m.subject));
        capture.replyheaders.push_back(std::move(m.reply));
    }
    capture.text += m.text;
}

}  // namespace tavro::mailbox
