/*
 * Builds the whole mail message for one entry and hands it back as a string with two flags about
 * how it came out. Data from the player's mail is checked before it reaches a header: an address
 * or Message-ID that fails is left out, and the reply is still made. The charset is settled before
 * the subject and the text are added, so that both use the same one. Each call builds its own
 * message and keeps nothing for the next.
 */
#include "replies/compose.h"

#include <cctype>
#include <memory>

#include "mailbox/gmime.h"
#include "platform/iconvtext.h"
#include "platform/unicode.h"

namespace tavro::replies {

namespace {

using mailbox::GText;
using mailbox::Ref;
using mailbox::gmimeready;

// A Message-ID of the mail as In-Reply-To may carry it: printable ASCII of
// the same kind as an address, with its "@".
std::optional<std::string> safemessageid(std::string_view id) {
    if (id.empty() || id.size() > 250 || id.find('@') == std::string_view::npos ||
        id.find("=?") != std::string_view::npos) {
        return std::nullopt;
    }
    for (char c : id) {
        // Bytes above 0x7F fail whether char is signed (negative, so below the blank) or unsigned
        // (above '~'). Angle brackets fail too: the id must come without them, since compose()
        // adds its own.
        if (c <= ' ' || c > '~' || specialchar(c)) return std::nullopt;
    }
    return std::string(id);
}

std::string domainof(std::string_view address) {
    const std::size_t at = address.rfind('@');
    return at == std::string_view::npos ? std::string("localhost") : std::string(address.substr(at + 1));
}

}  // namespace

bool available() { return true; }

Reply compose(const Entry& entry, std::string_view organiser, std::string_view body, bool utf8) {
    gmimeready();
    Reply reply;
    Ref<GMimeMessage> message(g_mime_message_new(TRUE));
    const std::string from(organiser);
    g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM, nullptr, from.c_str());
    std::optional<std::string> to = safeaddress(entry.replyto);
    if (!to) to = safeaddress(entry.from);
    if (to) {
        g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO, nullptr, to->c_str());
        reply.addressed = true;
    }

    // A mail without a subject (a captured mail file's never has one) is
    // answered about its AK.
    std::string subject = replysubject(entry.subject);
    // replysubject() gives the bare "Re:" when nothing is left of the subject, for "Re: Re:" as
    // for an empty one.
    if (subject == "Re:") subject = "Re: " + platform::cp932toutf8("AK データ");
    const std::string text = platform::cp932toutf8(body);
    std::optional<std::string> jis;
    // jis stays empty when UTF-8 was asked for or the conversion gives nothing; the lines below
    // then take UTF-8.
    if (!utf8) jis = platform::convertwhole("ISO-2022-JP", "UTF-8", text);
    reply.utf8 = !jis;
    const char* charset = jis ? "iso-2022-jp" : "utf-8";
    g_mime_message_set_subject(message.get(), subject.c_str(), charset);

    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message.get(), now);
    g_date_time_unref(now);
    GText id(g_mime_utils_generate_message_id(domainof(from).c_str()));
    g_mime_message_set_message_id(message.get(), id.get());
    if (std::optional<std::string> original = safemessageid(entry.messageid)) {
        const std::string ref = "<" + *original + ">";
        g_mime_object_set_header(GMIME_OBJECT(message.get()), "In-Reply-To", ref.c_str(), nullptr);
        g_mime_object_set_header(GMIME_OBJECT(message.get()), "References", ref.c_str(), nullptr);
    }

    Ref<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
    const std::string& bytes = jis ? *jis : text;
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    // DEFAULT says the stream holds the text unencoded; the part's own encoding, set below, is
    // applied when the message is written out.
    Ref<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part.get()), content.get());
    g_mime_text_part_set_charset(part.get(), charset);
    // ISO-2022-JP has only 7-bit bytes and goes as it is; UTF-8 may have bytes above 0x7F, which
    // Base64 carries.
    g_mime_part_set_content_encoding(GMIME_PART(part.get()),
                                     jis ? GMIME_CONTENT_ENCODING_7BIT : GMIME_CONTENT_ENCODING_BASE64);
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(part.get()));

    GMimeFormatOptions* options = g_mime_format_options_clone(g_mime_format_options_get_default());
    // LF alone, since mboxentry() cuts the message into lines at LF and would keep a CR.
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_UNIX);
    GText made(g_mime_object_to_string(GMIME_OBJECT(message.get()), options));
    g_mime_format_options_free(options);
    reply.message = made ? made.get() : "";
    return reply;
}

}  // namespace tavro::replies
