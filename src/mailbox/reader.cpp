// The mailbox formats: an mbox's messages one after the other, a message
// file's one, a Maildir's files put in order. A message that cannot be
// parsed is said, naming it, and the rest is read.
#include <algorithm>
#include <cerrno>
#include <tuple>
#include <vector>

#include "mailbox/gmime.h"
#include "mailbox/mailbox.h"
#include "mailbox/mboxcut.h"
#include "mailbox/message.h"
#include "platform/dirlist.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/readahead.h"
#include "platform/readopen.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro::mailbox {

namespace {

Ref<GMimeParser> parser(GMimeStream* stream, GMimeFormat format) {
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
    g_mime_parser_set_format(parser.get(), format);
    // An mbox whose messages say their lengths (mboxcl2) leaves a "From "
    // line in a text as it is; where a length does not lead to the next
    // message, the parser looks for the "From " line as in any mbox.
    if (format == GMIME_FORMAT_MBOX) g_mime_parser_set_respect_content_length(parser.get(), TRUE);
    return parser;
}

std::string messagename(int number, GMimeMessage* message) {
    const char* id = g_mime_message_get_message_id(message);
    return id ? text::cformat("message %d <%s>", number, id) : text::cformat("message %d", number);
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

// The messages of an mbox one after the other, or the one of a message file.
// The parser reads the file itself, a message at a time, and leaves each
// part's content where it lies in the file until it is read: a mailbox of
// any size, or a message with a huge attachment, is never held whole. A
// file that cannot be read is nothing: the caller tells why.
std::optional<Capture> readfile(platform::Console& con, Cp932& cp932, const std::string& dospath,
                                GMimeFormat format) {
    int why = 0;
    const int fd = platform::openforreading(dospath, con.names(), &why);
    if (fd < 0) {
        errno = why > 0 ? why : EIO;
        return std::nullopt;
    }
    Ref<GMimeStream> stream(g_mime_stream_fs_new(fd));  // closes the file when it goes
    Ref<GMimeParser> p = parser(stream.get(), format);
    Capture capture;
    for (int number = 1; !g_mime_parser_eos(p.get()); ++number) {
        const gint64 at = g_mime_parser_tell(p.get());
        Ref<GMimeMessage> message(g_mime_parser_construct_message(p.get(), parseroptions()));
        if (!message) {
            // The parser found no message where one should begin: nothing
            // after it can be told apart.
            if (!onlyblank(stream.get(), at)) {
                con.error(dospath + ": " + text::cformat("message %d", number) +
                          ": not a message that can be read; the mailbox is not read from here on");
            }
            break;
        }
        GText marker(format == GMIME_FORMAT_MBOX ? g_mime_parser_get_mbox_marker(p.get()) : nullptr);
        MessageCapture m =
            capturemessage(con, {dospath, messagename(number, message.get())}, message.get(), marker.get(), cp932);
        capture.subjects.emplace_back(capture.text.size(), std::move(m.subject));
        capture.text += m.text;
        if (format == GMIME_FORMAT_MESSAGE) break;
    }
    return capture;
}

struct Delivered {
    MessageCapture capture;
    std::string name;  // the file's name in cur/ or new/
};

// The messages of cur/ and new/, put in order by their dates (those without
// one after the rest), then by file name.
std::optional<Capture> readmaildir(platform::Console& con, Cp932& cp932, const std::string& dospath) {
    std::vector<Delivered> all;
    for (const char* sub : {"cur", "new"}) {
        const std::string dir = text::withbackslash(dospath) + sub;
        const platform::FolderNames listed = platform::filenames(dir, con.names());
        // A folder that cannot be read is no empty one: its messages are not there to save.
        if (listed.failure != 0) {
            platform::fileerror(con, dir, listed.failure, "the messages in it could not all be read");
        }
        for (const std::string& name : listed.names) {
            const std::string file = dir + "\\" + name;
            std::optional<std::string> bytes = platform::readbinary(file, con.names());
            if (!bytes) {
                con.fileerror(file, errno);  // a message not read
                continue;
            }
            Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes->data(), bytes->size()));
            Ref<GMimeParser> p = parser(stream.get(), GMIME_FORMAT_MESSAGE);
            Ref<GMimeMessage> message(g_mime_parser_construct_message(p.get(), parseroptions()));
            const std::string shown = std::string(sub) + "/" + name;
            if (!message) {
                con.error(dospath + ": " + shown + ": not a message that can be read");
                continue;
            }
            all.push_back({capturemessage(con, {dospath, shown}, message.get(), nullptr, cp932), name});
        }
    }
    auto key = [](const Delivered& d) {
        return std::make_tuple(!d.capture.date, d.capture.date ? d.capture.date->unixtime : 0, std::cref(d.name));
    };
    std::stable_sort(all.begin(), all.end(), [&](const Delivered& a, const Delivered& b) { return key(a) < key(b); });
    Capture capture;
    for (Delivered& d : all) {
        capture.subjects.emplace_back(capture.text.size(), std::move(d.capture.subject));
        capture.text += d.capture.text;
    }
    return capture;
}

}  // namespace

bool available() { return true; }

std::optional<Capture> capturetext(platform::Console& con, const std::string& dospath, Format format) {
    Cp932 cp932;
    switch (format) {
        case Format::mbox:
            // On several threads where it can be cut at its messages.
            if (std::optional<Capture> cut =
                    readmboxcut(con, dospath, platform::readthreads(platform::kDefaultCheckThreads).count)) {
                return cut;
            }
            return readfile(con, cp932, dospath, GMIME_FORMAT_MBOX);
        case Format::message:
            return readfile(con, cp932, dospath, GMIME_FORMAT_MESSAGE);
        case Format::maildir:
            return readmaildir(con, cp932, dospath);
    }
    return std::nullopt;
}

}  // namespace tavro::mailbox
