#include "mailbox/parts.h"

#include <string>

#include "akdata/akstart.h"
#include "platform/messages.h"
#include "text/cformat.h"

namespace tavro::mailbox {

namespace {

// The largest part that is decoded: an AK data file is about a kilobyte, a
// text with a season's AKs far below this; a larger part is a picture, an
// archive or a mail built to exhaust the organiser's memory.
constexpr gint64 kLargestPart = 512 * 1024;
// Messages inside messages and parts inside parts, as mailers nest them
// (a forward of a bounce of a signed mail) and no deeper.
constexpr int kDeepest = 16;

bool istype(GMimeObject* object, const char* type, const char* subtype) {
    return g_mime_content_type_is_type(g_mime_object_get_content_type(object), type, subtype);
}

// A text meant to be read as the message: text/plain not attached.
bool isbodytext(GMimeObject* object) {
    return GMIME_IS_PART(object) && istype(object, "text", "plain") && !g_mime_part_is_attachment(GMIME_PART(object));
}

// Embedded messages are not searched, so an alternative with plain text only inside one does not
// count.
bool hasbodytext(GMimeObject* object) {
    if (isbodytext(object)) return true;
    if (!GMIME_IS_MULTIPART(object)) return false;
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
        if (hasbodytext(g_mime_multipart_get_part(multipart, i))) return true;
    return false;
}

// The part's content with its transfer encoding (base64, quoted-printable,
// uuencode) undone.
std::string decoded(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    Ref<GMimeStream> memory(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, memory.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// The size of the part's content as the mail holds it (encoded), told by
// the stream the parser left it in, without decoding it; -1 when unknown.
gint64 encodedsize(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    GMimeStream* stream = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
    return stream ? g_mime_stream_length(stream) : -1;
}

// Each line that the extraction's scan cannot take as it stands made an
// empty line: one whose first byte, or the first byte of one of its
// 255-byte pieces, is ESC (the scan ends there), and one that holds a zero
// byte (the scan ends there too, or cuts the line). How many there were.
int leaveoutstoppers(std::string& text) {
    int count = 0;
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
        bool stops = std::string_view(text).substr(pos, end - pos).find('\0') != std::string_view::npos;
        for (std::size_t piece = pos; piece < end; piece += 255)
            if (text[piece] == '\x1B') stops = true;
        if (stops) {
            ++count;
            out += '\n';
        } else {
            out.append(text, pos, end - pos);
        }
        pos = end;
    }
    if (count > 0) text = std::move(out);
    return count;
}

// Whether a line (or 255-byte piece of one, as the mail scan reads them)
// may be the header line of a captured mail: its forms have a '/' at column
// 7, 8, 27 or 42 or a '-' at column 9.
bool headerlike(std::string_view piece) {
    auto at = [&](std::size_t i, char c) { return i < piece.size() && piece[i] == c; };
    return at(7, '/') || at(8, '/') || at(27, '/') || at(42, '/') || at(9, '-');
}

// The pieces of `text` as the mail scan reads them, each handed to `f`
// until it says true; whether one did.
template <class F>
bool anypiece(std::string_view text, F f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        for (std::size_t p = pos; p < end; p += 255) {
            if (f(text.substr(p, std::min<std::size_t>(255, end - p)))) return true;
        }
        pos = end;
    }
    return false;
}

// Whether the scan of the capture can take up anything of `text`: a piece
// that begins an AK, or one that may be a captured mail's header line. A
// text of neither is passed over by the scan piece by piece, so the
// capture leaves it out: the mail of a large mailbox is mostly such text.
bool scannable(std::string_view text) {
    return anypiece(text, [](std::string_view piece) { return isakstart(piece) || headerlike(piece); });
}

// Whether the last piece of `text` may be a header line: the scan may read
// the first line of the text after it as its sender's.
bool endsheaderlike(std::string_view text) {
    if (text.empty()) return false;
    const std::size_t start = text.rfind('\n', text.size() - 2);
    std::string_view line = text.substr(start == std::string_view::npos ? 0 : start + 1);
    if (line.empty()) return false;
    return headerlike(line.substr(line.size() - 1 - (line.size() - 1) % 255));
}

// The part's file name as the warnings show it.
std::string filename(GMimePart* part, Cp932& cp932) {
    const char* name = g_mime_part_get_filename(part);
    if (!name) return {};
    return cp932.header(name).value_or(std::string{});
}

// The part the parser made last: where a message was cut, the one it was
// in, whose headers or content may be cut short.
GMimeObject* lastpart(GMimeObject* object) {
    for (;;) {
        if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (!inner || !g_mime_message_get_mime_part(inner)) return object;
            object = g_mime_message_get_mime_part(inner);
        } else if (GMIME_IS_MULTIPART(object) && g_mime_multipart_get_count(GMIME_MULTIPART(object)) > 0) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            object = g_mime_multipart_get_part(multipart, g_mime_multipart_get_count(multipart) - 1);
        } else {
            return object;
        }
    }
}

class PartWalk {
public:
    // `cutshort`: a part not to read.
    PartWalk(Cp932& cp932, Notes& notes, GMimeObject* cutshort) : cp932_(cp932), notes_(notes), cutshort_(cutshort) {}

    void object(GMimeObject* object) {
        if (!object) return;
        if (depth_ >= kDeepest) {
            if (!toodeep_) notes_.warn(text::cformat(_("parts nested deeper than %d are not read"), kDeepest));
            toodeep_ = true;
            return;
        }
        ++depth_;
        if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (inner) this->object(g_mime_message_get_mime_part(inner));
        } else if (GMIME_IS_MULTIPART(object)) {
            multipart(GMIME_MULTIPART(object));
        } else if (GMIME_IS_PART(object)) {
            part(GMIME_PART(object));
        }
        --depth_;
    }

    std::string finish() {
        if (htmlseen_ && !bodyread_) notes_.warn(_("its text is HTML alone, which is not read"));
        return std::move(text_);
    }

private:
    void multipart(GMimeMultipart* multipart) {
        const int count = g_mime_multipart_get_count(multipart);
        if (istype(GMIME_OBJECT(multipart), "multipart", "alternative")) {
            for (int i = 0; i < count; ++i) {
                GMimeObject* choice = g_mime_multipart_get_part(multipart, i);
                // The first choice with plain text is taken alone, so the same content is not read
                // twice. When there is none, the loop below visits every choice.
                if (hasbodytext(choice)) return object(choice);
            }
        }
        for (int i = 0; i < count; ++i) object(g_mime_multipart_get_part(multipart, i));
    }

    void part(GMimePart* part) {
        GMimeObject* object = GMIME_OBJECT(part);
        if (object == cutshort_) return;
        if (istype(object, "application", "pkcs7-mime") || istype(object, "application", "x-pkcs7-mime")) {
            notes_.warn(_("a part is encrypted or signed as one opaque whole (S/MIME, .p7m), so it cannot be read"));
            return;
        }
        const bool body = isbodytext(object);
        if (!body && istype(object, "text", "html") && !g_mime_part_is_attachment(part)) {
            htmlseen_ = true;
            return;
        }
        if (const gint64 size = encodedsize(part); size > kLargestPart) {
            notes_.warn(text::cformat(_("a part of %lld bytes is larger than an AK's text can be (%lld KB); not read"),
                                      static_cast<long long>(size), static_cast<long long>(kLargestPart / 1024)));
            return;
        }
        const char* charset = g_mime_object_get_content_type_parameter(object, "charset");
        Converted text = cp932_.text(decoded(part), charset ? charset : "");
        if (!text.readable) {
            // Of an attachment nobody can tell whether it held an AK.
            if (body) notes_.warn(text::cformat(_("a text in the character set %s is not read"), charset));
            return;
        }
        if (!body && !isakstart(text.text)) return;  // an attachment that holds no AK
        if (text.readas == "unlabelled") {
            // A label no converter knows: read as a text without one.
            notes_.warn(text::cformat(_("a text labelled %s was read as unlabelled text"), charset ? charset : ""));
        } else if (!text.readas.empty()) {
            notes_.warn(text::cformat(_("a text labelled %s was read as %s text"), charset ? charset : "",
                                      text.readas.c_str()));
        }
        if (!body && text.utf8) {
            const std::string name = filename(part, cp932_);
            notes_.warn(text::cformat(_("%s: UTF-8, converted to Shift-JIS as it is read"),
                                      name.empty() ? _("an attached AK") : name.c_str()));
        }
        if (text.leftout > 0) {
            notes_.warn(text::cformat(text.leftout == 1 ? _("%d line left out: it holds a character that Shift-JIS cannot hold")
                                                        : _("%d lines left out: each holds a character that Shift-JIS cannot hold"),
                                      text.leftout));
        }
        if (const int stoppers = leaveoutstoppers(text.text); stoppers > 0) {
            notes_.error(text::cformat(stoppers == 1 ? _("%d line left out: it begins with ESC or holds a zero byte, "
                                                         "which would end the mail there")
                                                     : _("%d lines left out: each begins with ESC or holds a zero byte, "
                                                         "which would end the mail there"),
                                       stoppers));
        }
        if (body) bodyread_ = true;
        if (text.text.empty() || !(scannable(text.text) || afterheader_)) return;
        afterheader_ = endsheaderlike(text.text);
        text_ += text.text;
        if (text_.back() != '\n') text_ += "\n";
        text_ += "\n";
    }

    Cp932& cp932_;
    Notes& notes_;
    GMimeObject* cutshort_;
    bool afterheader_ = false;  // the text kept last ends with what may be a header line
    std::string text_;
    bool bodyread_ = false;
    bool htmlseen_ = false;
    int depth_ = 0;
    bool toodeep_ = false;
};

}  // namespace

std::string bodytext(GMimeObject* body, Cp932& cp932, Notes& notes, Parts parts) {
    PartWalk walk(cp932, notes, parts == Parts::cut ? lastpart(body) : nullptr);
    walk.object(body);
    return walk.finish();
}

}  // namespace tavro::mailbox
