/*
 * Carries the settled AKs from the run to the report files, and words the line that ends a run. An
 * entry goes into a batch on the run's thread, full batches go through a short queue, and one
 * writer thread gives each entry to every stream that has not failed. The streams are opened
 * before that thread starts and closed after it has been joined, so they are used by one thread at
 * a time and need no lock; the mutex guards the queue and the stopping flag. Files take their
 * names in finish() alone, so a run that ends without it leaves no report in place.
 */
#include "report/writereport.h"

#include "platform/messages.h"
#include "report/reporthtml.h"
#include "report/reportjson.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro::report {

namespace {

// The JSON document: its AKs one to a line, so that it can be read (and
// compared) line by line; what the end of the run decides comes last.
class JsonStream : public ReportStream {
public:
    using ReportStream::ReportStream;

    void open(const Recorder& recorder, const RunFacts&) override {
        JsonText head;
        head.raw("{").key("format", JsonText::Place::first).utf8("tavro-report").key("version").num(2).key("title");
        recorder.title().empty() ? head.null() : head.sjis(recorder.title());
        // The array is left open for ak() to fill and close() to end.
        head.raw(",\n\"aks\":[");
        file_.write(head.text());
    }

    void ak(const Entry& entry) override {
        text_.clear();
        // The comma comes before each AK but the first, so an AK can be written without knowing
        // whether another follows.
        text_.raw(first_ ? "\n" : ",\n");
        first_ = false;
        akjson(text_, entry);
        file_.write(text_.text());
    }

    // Recorder::finish must have run, as it makes the list order written here.
    void close(const Recorder& recorder, const RunFacts& facts) override {
        JsonText tail;
        tail.raw("\n],\n\"listOrder\":[");
        const std::vector<uint32_t>& order = recorder.listorder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i) tail.raw(",");
            tail.num(order[i]);
        }
        file_.write(tail.text());
        tail.clear();
        tail.raw("],\n\"run\":");
        try {
            // One line, with bytes that are not UTF-8 replaced instead of raising an exception.
            tail.raw(runjson(recorder, facts).dump(-1, ' ', false, Json::error_handler_t::replace));
            tail.raw(",\n\"summary\":").raw(summaryjson(recorder.tally()).dump()).raw("}\n");
        } catch (const Json::exception&) {
            // What tail holds is still written, but commit() then fails at kUnmade and the
            // document does not take its name.
            unmade_ = true;
        }
        file_.write(tail.text());
    }

private:
    JsonText text_;
    bool first_ = true;
};

}  // namespace

std::optional<ReportFormat> reportformat(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "out.json/report" has no format.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
    const std::string ext = text::upperbytes(path.substr(dot));
    if (ext == ".JSON") return ReportFormat::json;
    if (ext == ".HTML" || ext == ".HTM") return ReportFormat::html;
    return std::nullopt;
}

// The recorder and the facts are kept by reference and read again at the close, so they must
// outlive this object and may still change until then.
Reports::Reports(const std::vector<std::string>& hostpaths, const Recorder& recorder, const RunFacts& facts)
    : recorder_(recorder), facts_(facts) {
    for (const std::string& path : hostpaths) {
        // Dereferenced without a test: each path must already have been accepted by reportformat.
        if (*reportformat(path) == ReportFormat::json) {
            streams_.push_back(std::make_unique<JsonStream>(path));
        } else {
            streams_.push_back(pagestream(path));
        }
    }
}

namespace {
constexpr std::size_t kBatch = 64;   // entries handed to the writer at once
// With 4 batches of 64 waiting, up to 256 entries are queued, beside the batch being written and
// the one being filled.
constexpr std::size_t kWaiting = 4;  // batches that may wait for it
}  // namespace

// A thread still joinable at its destruction would end the program, so the writer is joined here
// when finish() was not reached.
Reports::~Reports() { stop(); }

// Called at each entry and by finish(), so that a run without any AK still gets its reports; only
// the first call acts.
void Reports::openall() {
    if (opened_) return;
    opened_ = true;
    ready_ = reportready();
    if (!ready_) return;  // no conversion to UTF-8 on this system
    for (auto& s : streams_) s->open(recorder_, facts_);
    // Started last, when every stream is open.
    writer_ = std::thread([this] { writeloop(); });
}

void Reports::writeloop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The wait ended with an empty queue, so the writer is stopping; batches still queued at
        // that point are written first.
        if (queue_.empty()) return;
        std::vector<Entry> batch = std::move(queue_.front());
        queue_.erase(queue_.begin());
        room_.notify_one();
        // The files are written without the lock, so that the run can queue its next batch
        // meanwhile.
        lock.unlock();
        for (const Entry& e : batch) {
            for (auto& s : streams_) {
                if (!s->failed()) s->ak(e);
            }
        }
        batch.clear();
        lock.lock();
    }
}

void Reports::handover() {
    if (batch_.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // Holds the run back while the writer is behind, which bounds the memory used.
    room_.wait(lock, [this] { return queue_.size() < kWaiting; });
    queue_.push_back(std::move(batch_));
    // A vector that was moved from has no certain content; clearing it makes it usable again.
    batch_.clear();
    batch_.reserve(kBatch);
    work_.notify_one();
}

// Every batch written, and the writer gone.
void Reports::stop() {
    // True when the writer never started or was already joined, so the destructor does nothing
    // after finish().
    if (!writer_.joinable()) return;
    // The last batch is seldom full and must be queued before the flag is set, or the writer could
    // leave without it.
    handover();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that the change cannot fall between the writer's test and its
        // sleep, where the notice would be lost.
        stopping_ = true;
    }
    work_.notify_one();
    writer_.join();
}

void Reports::entry(Entry&& entry) {
    openall();
    // The entry is dropped; finish() gives the failure for each file.
    if (!ready_) return;
    batch_.push_back(std::move(entry));
    if (batch_.size() >= kBatch) handover();
}

std::vector<platform::Expected<platform::Done>> Reports::finish(const std::vector<bool>& refused) {
    openall();
    // From here this thread alone uses the streams, and every AK has been written.
    stop();
    std::vector<platform::Expected<platform::Done>> results;
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        if (!ready_) {
            results.emplace_back(platform::Failure(std::string(), platform::kNoFailure, ReportStream::kUnmade));
            continue;
        }
        // A list shorter than the streams refuses none of the rest, so the default refuses
        // nothing.
        if (i < refused.size() && refused[i]) {
            streams_[i].reset();  // its new file goes
            results.emplace_back(platform::Done{});
            continue;
        }
        // A failed stream is not closed; its commit() gives the failure.
        if (!streams_[i]->failed()) streams_[i]->close(recorder_, facts_);
        results.push_back(streams_[i]->commit());
    }
    return results;
}

void title(RunContext& ctx, const std::string& text) { ctx.watcher().tournament(text); }

std::string summaryline(const Tally& tally, const std::string& errfile) {
    // The counts, then each kind passed over where there is one: each a
    // piece of its own, that a language puts in its own words.
    std::string line;
    if (tally.mailrun) {
        line = text::cformat(_("%d found, %d saved"), tally.total(AkOrigin::mail), tally.of(AkOrigin::mail, AkFate::saved));
        // A piece is added only when its count is not 0.
        if (int r = tally.of(AkOrigin::mail, AkFate::returned)) line += text::cformat(_(", %d returned"), r);
        if (int o = tally.of(AkOrigin::mail, AkFate::notnewer)) line += text::cformat(_(", %d not newer"), o);
        if (int c = tally.of(AkOrigin::mail, AkFate::notchosen)) line += text::cformat(_(", %d not chosen"), c);
    } else {
        const int passed = tally.of(AkOrigin::file, AkFate::passed);
        const int refused = tally.of(AkOrigin::file, AkFate::refused);
        // Checked means passed or refused, as 4 + 11 = 15; AKs listed unchecked or not read are
        // told apart below.
        line = text::cformat(_("%d checked, %d passed, %d refused"), passed + refused, passed, refused);
        if (int listed = tally.of(AkOrigin::file, AkFate::listed)) line += text::cformat(_(", %d listed unchecked"), listed);
        if (int unread = tally.of(AkOrigin::file, AkFate::notread)) line += text::cformat(_(", %d not read"), unread);
    }
    if (tally.entries > 0) line += text::cformat(_(" (see %s)"), errfile.c_str());
    return line;
}

}  // namespace tavro::report
