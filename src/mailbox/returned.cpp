#include "mailbox/returned.h"

#include <array>
#include <string>

#include "text/sjis.h"

namespace tavro::mailbox {

bool returnedsubject(std::string_view subject) {
    // The words are compared with this upper-cased copy, so a new one must be added in capitals.
    const std::string upper = text::upperbytes(subject);
    // As Sendmail, Postfix, Exim, Exchange, Gmail and qmail word them.
    static constexpr std::array<std::string_view, 8> words{
        "RETURNED MAIL",       "RETURNED TO SENDER",
        "RETURNING MESSAGE",   "UNDELIVERABLE",
        "DELIVERY STATUS NOTIFICATION (FAILURE)", "DELIVERY FAILURE",
        "FAILURE NOTICE",
        "\xE8\xBF\x94\xE5\x8D\xB4",  // the returned mark, in UTF-8
    };
    // A match anywhere counts, so "Re: Undeliverable: x" passes too.
    for (std::string_view w : words)
        if (upper.find(w) != std::string::npos) return true;
    return false;
}

namespace {

std::string trimmed(const char* value) {
    std::string_view v = value ? value : "";
    const std::size_t first = v.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1));
}

// "Auto-Submitted: auto-replied" (a vacation reply), "auto-generated" and
// the like: anything but "no" is a message no person wrote.
bool autosubmitted(GMimeMessage* message) {
    std::string value = trimmed(g_mime_object_get_header(GMIME_OBJECT(message), "Auto-Submitted"));
    value = trimmed(value.substr(0, value.find(';')).c_str());
    return !value.empty() && g_ascii_strcasecmp(value.c_str(), "no") != 0;
}

// "Return-Path: <>": what a mail system puts on its reports, so that they
// never come back themselves.
bool nullreturnpath(GMimeMessage* message) {
    const std::string value = trimmed(g_mime_object_get_header(GMIME_OBJECT(message), "Return-Path"));
    return value == "<>";
}

// Sent by the mail system itself: MAILER-DAEMON@host, postmaster@host.
bool frommailsystem(GMimeMessage* message) {
    InternetAddressList* from = g_mime_message_get_from(message);
    if (!from) return false;
    for (int i = 0; i < internet_address_list_length(from); ++i) {
        InternetAddress* address = internet_address_list_get_address(from, i);
        if (!INTERNET_ADDRESS_IS_MAILBOX(address)) continue;
        const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
        if (!addr) continue;
        const std::string_view whole(addr);
        const std::string local(whole.substr(0, whole.find('@')));
        if (g_ascii_strcasecmp(local.c_str(), "mailer-daemon") == 0 ||
            g_ascii_strcasecmp(local.c_str(), "postmaster") == 0)
            return true;
    }
    return false;
}

}  // namespace

bool isreturned(GMimeMessage* message) {
    if (autosubmitted(message) || nullreturnpath(message) || frommailsystem(message)) return true;
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (body) {
        GMimeContentType* type = g_mime_object_get_content_type(body);
        const char* report = g_mime_content_type_get_parameter(type, "report-type");
        if (g_mime_content_type_is_type(type, "multipart", "report") && report &&
            g_ascii_strcasecmp(report, "delivery-status") == 0) {
            return true;
        }
    }
    const char* subject = g_mime_message_get_subject(message);
    return subject && returnedsubject(subject);
}

}  // namespace tavro::mailbox
