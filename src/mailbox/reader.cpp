// The mailbox formats: an mbox's messages one after the other, a message
// file's one, a Maildir's files put in order. A message that cannot be
// parsed is said, naming it: in a Maildir the rest is read; in an mbox
// nothing after it can be told apart, which is said too.
#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "mailbox/gmime.h"
#include "mailbox/mailbox.h"
#include "mailbox/mboxcut.h"
#include "mailbox/message.h"
#include "platform/dirlist.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/readopen.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro::mailbox {

namespace {

// The parts of the message being parsed, counted by their Content-Type
// lines as the parser meets them; past the most, the file is made to end
// where the parser has read it, and the message ends there.
struct PartCount {
    GMimeStream* stream = nullptr;
    int parts = 0;
    gint64 cutat = -1;  // where the file was made to end, or -1
};

void countpart(GMimeParser*, const char*, const char*, gint64, gpointer data) {
    auto* count = static_cast<PartCount*>(data);
    if (++count->parts <= kMostParts || count->cutat >= 0) return;
    count->cutat = g_mime_stream_tell(count->stream);
    g_mime_stream_set_bounds(count->stream, 0, count->cutat);
}

Ref<GMimeParser> parser(GMimeStream* stream, GMimeFormat format, PartCount* count = nullptr) {
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
    g_mime_parser_set_format(parser.get(), format);
    // An mbox whose messages say their lengths (mboxcl2) leaves a "From "
    // line in a text as it is; where a length does not lead to the next
    // message, the parser looks for the "From " line as in any mbox.
    if (format == GMIME_FORMAT_MBOX) g_mime_parser_set_respect_content_length(parser.get(), TRUE);
    if (count) g_mime_parser_set_header_regex(parser.get(), "^content-type$", countpart, count);
    return parser;
}

// Where the next "From " line of the mbox begins, from `from` on; -1 when
// there is none.
gint64 nextfrom(GMimeStream* stream, gint64 from) {
    if (g_mime_stream_seek(stream, from, GMIME_STREAM_SEEK_SET) < 0) return -1;
    std::string window;  // the end of the last block, for a line split between blocks
    char buf[65536];
    gint64 at = from;  // where `window` begins
    for (;;) {
        const gssize n = g_mime_stream_read(stream, buf, sizeof buf);
        if (n <= 0) return -1;
        window.append(buf, static_cast<std::size_t>(n));
        if (const std::size_t found = window.find("\nFrom "); found != std::string::npos) {
            return at + static_cast<gint64>(found) + 1;
        }
        const std::size_t keep = std::min<std::size_t>(window.size(), 6);
        at += static_cast<gint64>(window.size() - keep);
        window.erase(0, window.size() - keep);
    }
}

// Whether all that is left of the stream from `from` on is blank.
bool onlyblank(GMimeStream* stream, gint64 from) {
    if (from < 0 || g_mime_stream_seek(stream, from, GMIME_STREAM_SEEK_SET) < 0) return false;
    char buf[4096];
    for (;;) {
        const gssize n = g_mime_stream_read(stream, buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) return true;
        for (gssize i = 0; i < n; ++i) {
            if (buf[i] != '\n' && buf[i] != '\r' && buf[i] != ' ' && buf[i] != '\t') return false;
        }
    }
}

// The messages of an mbox one after the other (from the one that begins at
// `from`, numbered `first` in what is said of it), or the one of a message
// file.
// The parser reads the file itself, a message at a time, and leaves each
// part's content where it lies in the file until it is read: a mailbox of
// any size, or a message with a huge attachment, is never held whole. A
// file that cannot be read is nothing: the caller tells why.
std::optional<Capture> readfile(platform::Console& con, Cp932& cp932, const LocalZone& zone, const std::string& dospath,
                                GMimeFormat format, gint64 from, int first) {
    const platform::Expected<int> fd = platform::openforreading(dospath, con.names());
    if (!fd) {
        errno = fd.failure().why > 0 ? fd.failure().why : EIO;
        return std::nullopt;
    }
    Ref<GMimeStream> stream(g_mime_stream_fs_new(*fd));  // closes the file when it goes
    if (from > 0 && g_mime_stream_seek(stream.get(), from, GMIME_STREAM_SEEK_SET) != from) return std::nullopt;
    PartCount count{stream.get()};
    Ref<GMimeParser> p = parser(stream.get(), format, &count);
    Capture capture;
    for (int number = first; !g_mime_parser_eos(p.get()); ++number) {
        count.parts = 0;
        const gint64 at = g_mime_parser_tell(p.get());
        Ref<GMimeMessage> message(g_mime_parser_construct_message(p.get(), parseroptions()));
        if (!message) {
            // The parser found no message where one should begin: nothing
            // after it can be told apart.
            if (!onlyblank(stream.get(), at)) {
                con.error(text::cformat(_("%s: message %d: not a message that can be read; the mailbox is not read from here on"),
                                        dospath.c_str(), number));
            }
            break;
        }
        GText marker(format == GMIME_FORMAT_MBOX ? g_mime_parser_get_mbox_marker(p.get()) : nullptr);
        const Parts parts = count.cutat >= 0 ? Parts::cut : Parts::whole;
        MessageCapture m = capturemessage(con, {dospath, numbered_message(number, message.get())}, message.get(),
                                          marker.get(), cp932, zone, parts);
        keep(capture, std::move(m));
        if (format == GMIME_FORMAT_MESSAGE) break;
        if (parts == Parts::cut) {
            // The rest of the cut message is passed over: the mbox goes on
            // at the next "From " line after it.
            g_mime_stream_set_bounds(stream.get(), 0, -1);
            const gint64 next = nextfrom(stream.get(), count.cutat);
            count.cutat = -1;
            if (next < 0 || g_mime_stream_seek(stream.get(), next, GMIME_STREAM_SEEK_SET) < 0) break;
            p = parser(stream.get(), format, &count);
        }
    }
    return capture;
}

struct Delivered {
    MessageCapture capture;
    std::string name;  // the file's name in cur/ or new/
};

// The messages of cur/ and new/, put in order by their dates (those without
// one after the rest), then by file name.
std::optional<Capture> readmaildir(platform::Console& con, Cp932& cp932, const LocalZone& zone,
                                    const std::string& dospath) {
    std::vector<Delivered> all;
    for (const char* sub : {"cur", "new"}) {
        const std::string dir = text::withbackslash(dospath) + sub;
        const platform::FolderNames listed = platform::filenames(dir, con.names());
        // A folder that cannot be read is no empty one: its messages are not there to save.
        if (listed.failure != 0) {
            con.fileerror({dir, listed.failure}, _("the messages in it could not all be read"));
        }
        for (const std::string& name : listed.names) {
            const std::string file = dir + "\\" + name;
            const platform::Expected<int> fd = platform::openforreading(file, con.names());
            if (!fd) {
                const int why = fd.failure().why;
                con.fileerror({file, why > 0 ? why : EIO});  // a message not read
                continue;
            }
            // Read from the file as it is parsed, as an mbox is.
            Ref<GMimeStream> stream(g_mime_stream_fs_new(*fd));
            PartCount count{stream.get()};
            Ref<GMimeParser> p = parser(stream.get(), GMIME_FORMAT_MESSAGE, &count);
            Ref<GMimeMessage> message(g_mime_parser_construct_message(p.get(), parseroptions()));
            const std::string shown = std::string(sub) + "/" + name;
            if (!message) {
                con.error(text::cformat(_("%s: %s: not a message that can be read"), dospath.c_str(), shown.c_str()));
                continue;
            }
            const Parts parts = count.cutat >= 0 ? Parts::cut : Parts::whole;
            all.push_back({capturemessage(con, {dospath, shown}, message.get(), nullptr, cp932, zone, parts), name});
        }
    }
    auto key = [](const Delivered& d) {
        return std::make_tuple(!d.capture.date, d.capture.date ? d.capture.date->unixtime : 0, std::cref(d.name));
    };
    std::stable_sort(all.begin(), all.end(), [&](const Delivered& a, const Delivered& b) { return key(a) < key(b); });
    Capture capture;
    for (Delivered& d : all) keep(capture, std::move(d.capture));
    return capture;
}

}  // namespace

std::optional<Capture> readmboxfrom(platform::Console& con, const LocalZone& zone, const std::string& dospath,
                                    gint64 from, int first) {
    Cp932 cp932;
    return readfile(con, cp932, zone, dospath, GMIME_FORMAT_MBOX, from, first);
}

bool available() { return true; }

std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, MailFormat format) {
    Cp932 cp932;
    gmimeready();
    const LocalZone zone;
    switch (format) {
        case MailFormat::mbox:
            // On several threads where it can be cut at its messages.
            if (std::unique_ptr<MboxStream> stream = streammbox(con, dospath)) {
                Capture capture;
                stream->run([&](Capture&& stretch) { append(capture, std::move(stretch)); });
                stream->sayon(con);
                return capture;
            }
            return readfile(con, cp932, zone, dospath, GMIME_FORMAT_MBOX, 0, 1);
        case MailFormat::message:
            return readfile(con, cp932, zone, dospath, GMIME_FORMAT_MESSAGE, 0, 1);
        case MailFormat::maildir:
            return readmaildir(con, cp932, zone, dospath);
    }
    return std::nullopt;
}

}  // namespace tavro::mailbox
