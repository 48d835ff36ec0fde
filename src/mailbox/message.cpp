/*
 * Turns one parsed message into capture text. The date is settled first, because without one no
 * header line is written and the body stands alone; the sender is looked up for that line only.
 * The converters and the notes belong to the caller and are passed on to the walk over the body.
 */
#include "mailbox/message.h"

#include "mailbox/parts.h"
#include "mailbox/returned.h"

namespace tavro::mailbox {

namespace {

// The first mailbox of the list, looking into groups.
InternetAddressMailbox* firstmailbox(InternetAddressList* list) {
    if (!list) return nullptr;
    for (int i = 0; i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) return INTERNET_ADDRESS_MAILBOX(address);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            // A group without members gives null, and the search goes on with the next address.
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
        if (std::optional<std::string> shown = cp932.header(name)) return *shown;
    }
    const char* address = internet_address_mailbox_get_addr(from);
    // When the address cannot be converted either, the sender is empty and headerline fills its
    // column with blanks.
    return address ? cp932.header(address).value_or(std::string{}) : std::string{};
}

}  // namespace

MessageCapture capturemessage(GMimeMessage* message, const char* marker, Cp932& cp932, Notes& notes) {
    MessageCapture capture;
    capture.date = sentdate(message, marker);
    if (capture.date) capture.text = headerline(capture.date->local, sender(message, cp932), isreturned(message));
    capture.text += bodytext(g_mime_message_get_mime_part(message), cp932, notes);
    return capture;
}

}  // namespace tavro::mailbox
