#include "mailbox/mboxcut.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "mailbox/gmime.h"
#include "mailbox/heldlines.h"
#include "mailbox/message.h"
#include "platform/fdio.h"
#include "platform/iconvtext.h"
#include "platform/messages.h"
#include "platform/readahead.h"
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

// Every line that begins with "From ", read through once: the places of
// "\nFrom " and of the line feed that ends each such line. Nothing when the
// file does not begin with one.
std::optional<std::vector<Cut>> cuts(int fd) {
    std::vector<gint64> starts;  // where each "From " line begins
    std::vector<gint64> ends;    // where each ends, its line feed taken
    constexpr std::string_view kMark = "\nFrom ";
    std::vector<char> buf(kMark.size() - 1 + (1 << 16));
    std::size_t kept = 0;  // bytes at buf's start kept from the block before
    gint64 at = 0;         // the file offset of buf[kept]
    gint64 size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data() + kept, buf.size() - kept);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        const std::string_view block(buf.data(), kept + static_cast<std::size_t>(n));
        const gint64 base = at - static_cast<gint64>(kept);  // the file offset of block[0]
        auto lineend = [&](std::size_t from) {  // a "From " line's end, when it is in this block
            const std::size_t lf = block.find('\n', from);
            if (lf != std::string_view::npos) ends.push_back(base + static_cast<gint64>(lf) + 1);
        };
        if (ends.size() < starts.size()) lineend(kept);  // the line begun in the block before
        if (at == 0 && block.starts_with(kMark.substr(1))) {
            starts.push_back(0);
            lineend(0);
        }
        for (std::size_t i = block.find(kMark); i != std::string_view::npos; i = block.find(kMark, i + 1)) {
            const gint64 start = base + static_cast<gint64>(i) + 1;
            if (!starts.empty() && start <= starts.back()) continue;  // seen in the block before
            starts.push_back(start);
            lineend(i + 1);
        }
        at += n;
        size = at;
        // The end of the block, where a mark may begin that the next ends.
        kept = std::min(block.size(), kMark.size() - 1);
        std::memmove(buf.data(), block.data() + block.size() - kept, kept);
    }
    if (starts.empty() || starts.front() != 0) return std::nullopt;
    std::vector<Cut> found;
    found.reserve(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const bool last = k + 1 == starts.size();
        // The next "From " line ends the message as the parser sees it; one
        // without its line feed ends the file.
        const gint64 through = last || k + 1 >= ends.size() ? size : ends[k + 1];
        found.push_back({starts[k], last ? size : starts[k + 1], through});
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

// The messages read on `n` threads, each handed to `take` in the mailbox's
// order as soon as it and those before it are read; how many were, all of
// them unless one could not be read so.
std::size_t onthreads(const platform::HostNames& names, const std::string& dospath, const LocalZone& zone,
                      const std::vector<Cut>& all, unsigned n, const std::function<void(Read&)>& take) {
    // The threads read the messages ahead of the capture, which takes them
    // in their order as they are done, so that no more than a window of them
    // is held beside it. The threads last the whole mbox: each keeps its
    // parser and converters.
    constexpr std::size_t kAhead = 1024;
    Window window(all.size(), std::min(all.size(), kAhead));
    auto work = [&] {
        const platform::Expected<int> mine = platform::openforreading(dospath, names);
        if (!mine) {
            window.fail();
            return;
        }
        Fd own{*mine};
        CutReader reader(own.fd, names, dospath, zone);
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
    std::size_t taken = 0;
    for (; taken < all.size(); ++taken) {
        Read* read = window.wait(taken);
        if (!read) break;
        take(*read);
        window.release(taken);
    }
    if (taken < all.size()) window.fail();
    for (std::thread& t : pool) t.join();
    return taken;
}

// The threads to read with, of the `threads` the run may use. The MIME
// library's objects take a few locks of the whole process as they come and
// go: past eight threads they wait on each other more than they read.
unsigned readingthreads(std::size_t messages, unsigned threads) {
    constexpr unsigned kMost = 8;
    return static_cast<unsigned>(std::min<std::size_t>({threads, messages, kMost}));
}

// An mbox cut at its messages, read on threads while the run goes on. A
// message that cannot be read so, and every one after it, is read as the
// reader of the whole mbox reads them, from where it begins: the messages
// before it ended where the reader of the whole would have begun it.
class CutStream final : public MboxStream {
public:
    CutStream(const platform::HostNames& names, std::string dospath, std::vector<Cut> all, unsigned threads)
        : names_(names), dospath_(std::move(dospath)), all_(std::move(all)), threads_(threads), rest_(names) {}

    void run(const std::function<void(Capture&&)>& stretch) override {
        // One of the run's threads is the scan's.
        const std::size_t taken = onthreads(names_, dospath_, zone_, all_, readingthreads(all_.size(), threads_ - 1),
                                            [&](Read& read) {
                                                if (read.lines) said_.push_back(std::move(read.lines));
                                                Capture one;
                                                keep(one, std::move(read.capture));
                                                stretch(std::move(one));
                                            });
        if (taken == all_.size()) return;
        const int first = static_cast<int>(taken + 1);
        if (std::optional<Capture> rest = readmboxfrom(rest_, zone_, dospath_, all_[taken].start, first)) {
            stretch(std::move(*rest));
        } else {
            rest_.error(text::cformat(_("%s: message %d: not a message that can be read; the mailbox is not read from here on"),
                                      dospath_.c_str(), first));
        }
    }

    void sayon(platform::Console& con) override {
        for (const auto& lines : said_) lines->sayon(con);
        rest_.sayon(con);
    }

private:
    const platform::HostNames names_;
    const std::string dospath_;
    const std::vector<Cut> all_;
    const unsigned threads_;
    const LocalZone zone_;
    const HeldConverters converters_;
    std::vector<std::unique_ptr<HeldLines>> said_;
    HeldLines rest_;  // what the messages read one after the other said
};

}  // namespace

std::unique_ptr<MboxStream> streammbox(const platform::Console& con, const std::string& dospath) {
    const unsigned threads = platform::readthreads(platform::kDefaultCheckThreads).count;
    if (threads < 2) return nullptr;
    const platform::Expected<int> opened = platform::openforreading(dospath, con.names());
    if (!opened) return nullptr;
    Fd file{*opened};
    std::optional<std::vector<Cut>> found = cuts(file.fd);
    if (!found || found->size() < 2) return nullptr;
    // GMime is set up, and its options made, before any thread uses them.
    parseroptions();
    return std::make_unique<CutStream>(con.names(), dospath, std::move(*found), threads);
}

}  // namespace tavro::mailbox
