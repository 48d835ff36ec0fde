#include "mailbox/mboxcut.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "mailbox/gmime.h"
#include "mailbox/heldlines.h"
#include "mailbox/message.h"
#include "platform/fdio.h"
#include "platform/iconvtext.h"
#include "platform/readopen.h"
#include "text/cformat.h"

namespace tavro::mailbox {

namespace {

// A message of the mbox: from its "From " line to the next one, and the
// end of that next line (the parser sees where the message ends as it does
// in the whole mailbox).
struct Cut {
    gint64 start = 0;
    gint64 end = 0;
    gint64 through = 0;
};

// The file, opened for one reader, closed when it goes.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Every line that begins with "From ", read through once. Nothing when the
// file does not begin with one.
std::optional<std::vector<Cut>> cuts(int fd) {
    std::vector<Cut> found;
    char buf[1 << 16];
    gint64 at = 0;            // offset of buf[0]
    bool linestart = true;    // the next byte begins a line
    std::string head;         // the first bytes of the line begun, up to 5
    gint64 headat = 0;
    bool inhead = true;       // still gathering the line's first 5 bytes
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (linestart) {
                head.clear();
                headat = at + i;
                inhead = true;
                linestart = false;
            }
            if (inhead) {
                head += c;
                if (head.size() == 5 || c == '\n') {
                    inhead = false;
                    if (head == "From ") {
                        if (!found.empty()) found.back().end = headat;
                        found.push_back({headat, 0, 0});
                    }
                }
            }
            if (c == '\n') {
                if (!found.empty() && found.size() >= 2 && found[found.size() - 2].through == 0) {
                    found[found.size() - 2].through = at + i + 1;
                }
                linestart = true;
            }
        }
        at += n;
    }
    if (found.empty() || found.front().start != 0) return std::nullopt;
    found.back().end = at;
    found.back().through = at;
    for (Cut& c : found) {
        if (c.through == 0) c.through = at;  // the next "From " line ends the file
    }
    return found;
}

// Converters between the character sets Japanese mail comes in, held open
// while the messages are read: the C library loads a converter's module when
// one is first opened and drops it again soon after the last is closed, and
// every load takes a lock that all the threads wait on.
class HeldConverters {
public:
    HeldConverters() {
        for (const char* from : {"ISO-2022-JP", "ISO-2022-JP-2", "EUC-JP", "SHIFT_JIS", "CP932", "UTF-8"}) {
            for (const char* to : {"UTF-8", "CP932"}) held_.push_back(std::make_unique<platform::Iconv>(to, from));
        }
    }

private:
    std::vector<std::unique_ptr<platform::Iconv>> held_;
};

// The parts of a message, counted by their Content-Type lines; past the
// most, the message's stream is made to end where the parser has read it,
// so that a message of a million parts is never built here: the reader of
// the whole mbox cuts it and goes on after it.
struct PartCount {
    GMimeStream* stream = nullptr;
    gint64 start = 0;
    int parts = 0;
    bool over = false;
};

void countpart(GMimeParser*, const char*, const char*, gint64, gpointer data) {
    auto* count = static_cast<PartCount*>(data);
    if (++count->parts <= kMostParts || count->over) return;
    count->over = true;
    g_mime_stream_set_bounds(count->stream, count->start, count->start + g_mime_stream_tell(count->stream));
}

struct Read {
    std::unique_ptr<HeldLines> lines;
    MessageCapture capture;
    bool ok = false;
};

// One thread's reader of the mbox's messages, each from its own part of
// the file on `fd`, as the reader of the whole mbox reads it. The parser is
// set up once and given each message in turn; a message's bytes are read
// at once into memory, unless it is large: GMime reads a file a few
// kilobytes at a time, each with a seek of its own.
class CutReader {
public:
    CutReader(int fd, const platform::HostNames& names, const std::string& dospath, const LocalZone& zone)
        : fd_(fd), names_(names), dospath_(dospath), zone_(zone), parser_(g_mime_parser_new()) {
        g_mime_parser_set_format(parser_.get(), GMIME_FORMAT_MBOX);
        g_mime_parser_set_respect_content_length(parser_.get(), TRUE);
        g_mime_parser_set_header_regex(parser_.get(), "^content-type$", countpart, &count_);
    }
    CutReader(const CutReader&) = delete;
    CutReader& operator=(const CutReader&) = delete;

    // Message `number` (from 1); not ok when it does not end where the cut
    // does, or cannot be read.
    void read(const Cut& cut, int number, Read& read) {
        Ref<GMimeStream> stream = open(cut);
        if (!stream) return;
        const gint64 start = g_mime_stream_tell(stream.get());
        count_ = {stream.get(), start};
        g_mime_parser_init_with_stream(parser_.get(), stream.get());
        Ref<GMimeMessage> message(g_mime_parser_construct_message(parser_.get(), parseroptions()));
        if (!message || count_.over) return;
        if (g_mime_parser_tell(parser_.get()) - start != cut.end - cut.start) return;
        GText marker(g_mime_parser_get_mbox_marker(parser_.get()));
        auto lines = std::make_unique<HeldLines>(names_);
        read.capture = capturemessage(*lines, {dospath_, numbered_message(number, message.get())}, message.get(),
                                      marker.get(), cp932_, zone_, Parts::whole);
        if (!lines->empty()) read.lines = std::move(lines);
        read.ok = true;
    }

private:
    static constexpr gint64 kInMemory = 1 << 20;

    // The message's part of the file, through the end of the next "From "
    // line; nothing when it cannot be read whole.
    Ref<GMimeStream> open(const Cut& cut) {
        const gint64 size = cut.through - cut.start;
        if (size > kInMemory) {
            Ref<GMimeStream> stream(g_mime_stream_fs_new_with_bounds(fd_, cut.start, cut.through));
            g_mime_stream_fs_set_owner(GMIME_STREAM_FS(stream.get()), FALSE);
            return stream;
        }
        bytes_.clear();
        if (!platform::readat(fd_, cut.start, static_cast<std::size_t>(size), bytes_) ||
            bytes_.size() != static_cast<std::size_t>(size)) {
            return nullptr;
        }
        return Ref<GMimeStream>(
            g_mime_stream_mem_new_with_buffer(bytes_.data(), bytes_.size()));
    }

    int fd_;
    const platform::HostNames& names_;
    const std::string& dospath_;
    const LocalZone& zone_;
    Cp932 cp932_;
    PartCount count_;
    std::string bytes_;
    Ref<GMimeParser> parser_;  // last: it goes first, while what it points at is there
};

}  // namespace

std::optional<Capture> readmboxcut(platform::Console& con, const std::string& dospath, const LocalZone& zone,
                                   unsigned threads) {
    if (threads < 2) return std::nullopt;
    const platform::Expected<int> opened = platform::openforreading(dospath, con.names());
    if (!opened) return std::nullopt;  // the reader of the whole says why
    Fd file{*opened};
    const std::optional<std::vector<Cut>> found = cuts(file.fd);
    if (!found || found->size() < 2) return std::nullopt;
    const std::vector<Cut>& all = *found;

    // GMime is set up, and its options made, before any thread uses them.
    parseroptions();
    const HeldConverters converters;
    // The messages are read a batch at a time, and each batch's capture put
    // in place before the next, so that no more than a batch is held beside
    // the capture; what the messages say is said at the end, in their order,
    // once it is sure that the mbox could be read this way.
    constexpr std::size_t kBatch = 1024;
    Capture capture;
    std::vector<std::unique_ptr<HeldLines>> said;
    std::vector<Read> reads;
    for (std::size_t from = 0; from < all.size(); from += kBatch) {
        const std::size_t to = std::min(all.size(), from + kBatch);
        reads.clear();
        reads.resize(to - from);
        std::atomic<std::size_t> next{from};
        std::atomic<bool> failed{false};
        auto work = [&] {
            const platform::Expected<int> mine = platform::openforreading(dospath, con.names());
            if (!mine) {
                failed = true;
                return;
            }
            Fd own{*mine};
            CutReader reader(own.fd, con.names(), dospath, zone);
            for (std::size_t k = next++; k < to && !failed; k = next++) {
                Read& read = reads[k - from];
                try {
                    reader.read(all[k], static_cast<int>(k + 1), read);
                } catch (...) {
                    read.ok = false;
                }
                if (!read.ok) failed = true;
            }
        };
        std::vector<std::thread> pool;
        const std::size_t n = std::min<std::size_t>(threads, to - from);
        for (std::size_t t = 0; t < n; ++t) pool.emplace_back(work);
        for (std::thread& t : pool) t.join();
        if (failed) return std::nullopt;
        for (Read& r : reads) {
            if (r.lines) said.push_back(std::move(r.lines));
            keep(capture, std::move(r.capture));
        }
    }
    for (const auto& lines : said) lines->sayon(con);
    return capture;
}

}  // namespace tavro::mailbox
