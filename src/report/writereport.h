// The report files: JSON or a self-contained HTML page, chosen by its name,
// each written as the run goes into a hidden new file beside its name,
// which takes the name only at the end: a report is whole or absent.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/hostfile.h"
#include "report/recorder.h"
#include "report/runfacts.h"
#include "run/run_context.h"

namespace tavro::report {

enum class ReportFormat { json, html };

// The format a report file's name asks for: ".json", or ".html" (".htm"),
// in any case; nothing for any other name.
std::optional<ReportFormat> reportformat(std::string_view path);

// One report file as it is written: its opening once the run knows what it
// is (at its first AK, or at its end), then its AKs, then its close.
class ReportStream {
public:
    explicit ReportStream(const std::string& hostpath) : file_(hostpath) {}
    virtual ~ReportStream() = default;
    virtual void open(const Recorder& recorder, const RunFacts& facts) = 0;
    virtual void ak(const Entry& entry) = 0;
    virtual void close(const Recorder& recorder, const RunFacts& facts) = 0;
    // Done when it took its name, else the failure of its file; a report
    // that could not be made at all fails at the step kUnmade.
    static constexpr std::string_view kUnmade = "make";
    platform::Expected<platform::Done> commit() {
        if (unmade_) return platform::Failure(file_.failure().file, platform::kNoFailure, kUnmade);
        return file_.commit();
    }
    bool failed() const { return unmade_ || file_.failed(); }

protected:
    platform::NewHostFile file_;
    bool unmade_ = false;
};

// Every report the run asked for, fed by the recorder. The entries are
// written by a thread of their own, a batch at a time, so that the run
// checks on while they are: a few batches wait at most, and the run waits
// for room when the writing falls behind.
class Reports : public EntrySink {
public:
    // The reports' files, as named on the host.
    Reports(const std::vector<std::string>& hostpaths, const Recorder& recorder, const RunFacts& facts);
    ~Reports() override;
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    void entry(Entry&& entry) override;
    // Closes every report and puts it in place: for each file, as commit(),
    // or a failure at the step ReportStream::kUnmade when none can be made
    // (the system cannot convert to UTF-8). A report whose `refused` is set
    // is not put in place (its new file is removed), and is done.
    std::vector<platform::Expected<platform::Done>> finish(const std::vector<bool>& refused = {});

private:
    void openall();
    void handover();
    void stop();
    void writeloop();

    const Recorder& recorder_;
    const RunFacts& facts_;
    std::vector<std::unique_ptr<ReportStream>> streams_;
    bool opened_ = false;
    bool ready_ = false;  // the system converts to UTF-8

    std::vector<Entry> batch_;  // being filled by the run
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::vector<std::vector<Entry>> queue_;  // batches for the writer
    bool stopping_ = false;
    std::thread writer_;
};

// The option --title TEXT: the tournament's name, on the report.
void title(RunContext& ctx, const std::string& text);

// The line that ends a run on standard error, without "tavro: ": for a
// check run "15 checked, 4 passed, 11 refused (see _TAVRO.ERR)", for a mail
// run "6 found, 3 saved, 1 returned".
std::string summaryline(const Tally& tally, const std::string& errfile);

}  // namespace tavro::report
