/*
 * Decides whether a message is a bounce, first by the type of its body and then by its Subject.
 * Either is enough for isreturned(), so a notice sent as plain text is still found by the words
 * returnedsubject() looks for.
 */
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

bool isreturned(GMimeMessage* message) {
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (body) {
        GMimeContentType* type = g_mime_object_get_content_type(body);
        // Null when the parameter is absent, hence the test ahead of g_ascii_strcasecmp.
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
