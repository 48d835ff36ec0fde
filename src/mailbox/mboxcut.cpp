#include "mailbox/mboxcut.h"

#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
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

// Every line that begins with "From ", read through once, a line at a
// time. Nothing when the file does not begin with one.
std::optional<std::vector<Cut>> cuts(int fd) {
    std::vector<Cut> found;
    std::vector<char> buf(1 << 16);
    gint64 at = 0;            // offset of buf[0]
    gint64 linestart = 0;     // offset where the line being read begins
    std::string head;         // the line's first bytes, up to 5, while they are gathered
    bool inhead = true;
    // The line feed at `lf` ends a line: the first after a "From " line
    // ends the message before it as the parser sees it.
    auto lineends = [&](gint64 lf) {
        if (found.size() >= 2 && found[found.size() - 2].through == 0) found[found.size() - 2].through = lf + 1;
        linestart = lf + 1;
        head.clear();
        inhead = true;
    };
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        const char* const data = buf.data();
        std::size_t i = 0;
        const std::size_t size = static_cast<std::size_t>(n);
        while (i < size) {
            if (inhead) {
                while (i < size && head.size() < 5) {
                    head += data[i++];
                    if (head.back() == '\n') break;
                }
                if (head.size() < 5 && head.back() != '\n') break;  // the line goes on in the next block
                inhead = false;
                if (head == "From ") {
                    if (!found.empty()) found.back().end = linestart;
                    found.push_back({linestart, 0, 0});
                }
                if (head.back() == '\n') lineends(at + static_cast<gint64>(i) - 1);
                continue;
            }
            const void* lf = std::memchr(data + i, '\n', size - i);
            if (!lf) break;
            i = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
            lineends(at + static_cast<gint64>(i) - 1);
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

// The messages being read ahead of the capture: at most as many as there
// are slots, each in its slot until the capture has taken it.
class Window {
public:
    Window(std::size_t messages, std::size_t slots) : messages_(messages), slots_(slots), ready_(slots, false) {}

    // For a reading thread: the next message to read, once its slot is
    // free; nothing when every message is taken or the reading has failed.
    std::optional<std::size_t> take() {
        std::unique_lock<std::mutex> lock(lock_);
        free_.wait(lock, [&] { return failed_ || next_ == messages_ || next_ < released_ + slots_.size(); });
        if (failed_ || next_ == messages_) return std::nullopt;
        return next_++;
    }
    Read& slot(std::size_t k) { return slots_[k % slots_.size()]; }
    // Message k is read into its slot; one that could not be read ends the
    // reading.
    void done(std::size_t k, bool ok) {
        {
            std::lock_guard<std::mutex> lock(lock_);
            ready_[k % slots_.size()] = true;
            if (!ok) failed_ = true;
        }
        readied_.notify_all();
        if (!ok) free_.notify_all();
    }
    // For the capture: message k once it is read; nothing once the reading
    // has failed.
    Read* wait(std::size_t k) {
        std::unique_lock<std::mutex> lock(lock_);
        readied_.wait(lock, [&] { return failed_ || ready_[k % slots_.size()]; });
        if (failed_) return nullptr;
        ready_[k % slots_.size()] = false;
        return &slots_[k % slots_.size()];
    }
    // Message k's slot is free again.
    void release(std::size_t k) {
        {
            std::lock_guard<std::mutex> lock(lock_);
            released_ = k + 1;
        }
        free_.notify_one();
    }
    void fail() {
        {
            std::lock_guard<std::mutex> lock(lock_);
            failed_ = true;
        }
        free_.notify_all();
        readied_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable free_;     // a slot is free, or the reading ended
    std::condition_variable readied_;  // a message is read
    const std::size_t messages_;
    std::size_t next_ = 0;      // the next message to take
    std::size_t released_ = 0;  // messages the capture has taken
    std::vector<Read> slots_;
    std::vector<bool> ready_;
    bool failed_ = false;
};

}  // namespace

namespace {

// The capture and the messages' lines, gathered in the messages' order.
struct Gathering {
    Capture capture;
    std::vector<std::unique_ptr<HeldLines>> said;

    void take(Read& read) {
        if (read.lines) said.push_back(std::move(read.lines));
        keep(capture, std::move(read.capture));
    }
};

// The messages read on `n` threads.
bool onthreads(const platform::Console& con, const std::string& dospath, const LocalZone& zone,
                   const std::vector<Cut>& all, unsigned n, Gathering& into) {
    // The threads read the messages ahead of the capture, which takes them
    // in their order as they are done, so that no more than a window of them
    // is held beside it. The threads last the whole mbox: each keeps its
    // parser and converters.
    constexpr std::size_t kAhead = 1024;
    Window window(all.size(), std::min(all.size(), kAhead));
    auto work = [&] {
        const platform::Expected<int> mine = platform::openforreading(dospath, con.names());
        if (!mine) {
            window.fail();
            return;
        }
        Fd own{*mine};
        CutReader reader(own.fd, con.names(), dospath, zone);
        while (const std::optional<std::size_t> k = window.take()) {
            Read& read = window.slot(*k);
            read = Read{};
            try {
                reader.read(all[*k], static_cast<int>(*k + 1), read);
            } catch (...) {
                read.ok = false;
            }
            window.done(*k, read.ok);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
    bool whole = true;
    for (std::size_t k = 0; k < all.size() && whole; ++k) {
        Read* read = window.wait(k);
        whole = read != nullptr;
        if (!whole) break;
        into.take(*read);
        window.release(k);
    }
    if (!whole) window.fail();
    for (std::thread& t : pool) t.join();
    return whole;
}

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
    // What the messages say is said at the end, in their order, once it is
    // sure that the mbox could be read this way.
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(threads, all.size()));
    Gathering gathering;
    if (!onthreads(con, dospath, zone, all, n, gathering)) return std::nullopt;
    for (const auto& lines : gathering.said) lines->sayon(con);
    return std::move(gathering.capture);
}

}  // namespace tavro::mailbox
