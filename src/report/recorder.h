// What the report tells of a run, gathered as the run goes: every AK taken
// up, what was found and what became of it, and the counts of the summary.
// Texts stay the program's own bytes (Shift-JIS) until the report is
// written.
//
// An AK's entry is handed on as soon as nothing later can change it, so
// that a report of any size is written as the run goes: an AK data file's
// at its end; a mail AK's when its scan of the mail file is over (a later
// save may still fail, a selection pass settles a listing pass's AKs).
// What stays to the end is a bit for each AK and, for the listed ones,
// their sort key, from which the order of the list file is made.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/stamp.h"
#include "report/fates.h"
#include "run/runobserver.h"
#include "run/settings.h"

namespace tavro::report {

struct WeaponFacts {
    int slot = 0;  // 1 to 6
    std::string name, type;
    int16_t target = 0;
    int16_t usecount = 0;
};

// The fields of an AK record that the report shows.
struct AkFacts {
    std::string name, note, note2, frame, ver;
    int32_t value = 0;
    int32_t money = 0;
    int16_t weight = 0;
    std::vector<WeaponFacts> weapons;
};

struct Finding {
    bool console = false;  // shown on the console only; otherwise an error report entry
    std::string listline;  // the entry's first line (error report entries)
    std::string text;      // as written or printed
    bool written = true;   // false: the error report could not be opened
};

// The mail an AK came in, as its headers name it.
struct MailFacts {
    std::string sender, date, subject;
};

struct Entry {
    AkOrigin source = AkOrigin::file;
    int number = -1;
    std::string file, id, pilot;
    std::optional<AkFacts> record;
    std::optional<platform::DosStamp> stamp;  // of the AK data file, for the arrival order
    std::optional<MailFacts> mail;            // Internet mail only
    std::vector<Finding> findings;
    std::optional<AkFate> fate;               // none: the run ended before it was settled
    std::optional<uint64_t> listkey;          // once listed: its line's sort key
};

// Where the settled entries go, in the order of the run, each once.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    virtual void entry(Entry&& entry) = 0;
};

struct Tally {
    std::array<int, kFates> files{};  // AK data files of the check run, by fate
    std::array<int, kFates> mail{};   // AKs found in the mail file, by fate
    bool mailrun = false;
    int entries = 0;          // error report entries written
    int consolefindings = 0;

    int of(AkOrigin source, AkFate fate) const {
        return (source == AkOrigin::file ? files : mail)[static_cast<std::size_t>(fate)];
    }
    int total(AkOrigin source) const;
};

class Recorder : public RunObserver {
public:
    // At first only the counts are kept (for the summary line); once asked,
    // before the run, every AK's entry goes to `sink` too, for a report.
    // `sortmode` (read when an AK is listed: the command line has set it
    // by then) orders the list file.
    void keepentries(EntrySink* sink, const SortMode* sortmode) {
        sink_ = sink;
        sortmode_ = sortmode;
    }

    void tournament(std::string_view title) override { title_ = title; }
    void definitionfile(std::string_view path) override;
    void mailscan(MailPass pass, std::string_view mailfile) override;
    void mail(std::string_view sender, std::string_view date, std::string_view subject) override;
    void akbegin(const AkBegin& ak) override;
    void finding(int number, std::string_view listline, std::string_view detail, bool written) override;
    void consolefinding(std::string_view text) override;
    void listed(std::string_view line) override;
    void akend(AkFate fate) override;
    void notsaved(std::string_view file) override;

    // Settles what the end of the run decides: the AKs of a listing pass
    // that no selection pass followed (none was chosen), every entry still
    // held handed on, and the order of the listed AKs in the list file.
    void finish();

    const Tally& tally() const { return tally_; }
    const std::vector<std::string>& definitionfiles() const { return deffiles_; }
    const std::string& title() const { return title_; }
    // After finish: the entries (by their order in the run, from 0) of the
    // list file's lines, in its order.
    const std::vector<uint32_t>& listorder() const { return listorder_; }

private:
    Entry* current() { return sink_ && current_ ? &*current_ : nullptr; }
    void endcurrent();
    void handon(Entry&& entry);
    void release();

    EntrySink* sink_ = nullptr;
    const SortMode* sortmode_ = nullptr;
    Tally tally_;
    std::string title_;
    std::vector<std::string> deffiles_;
    std::optional<MailFacts> mail_;        // of the AKs that follow
    std::optional<Entry> current_;         // begun, not yet ended
    std::deque<Entry> held_;               // of the mail scan under way
    std::vector<bool> listedbits_;         // by entry: whether it got a list line
    std::deque<uint64_t> keys_;            // of the listed entries, in listing order
    std::vector<uint32_t> listorder_;
    std::optional<MailPass> lastpass_;
    bool open_ = false;                    // an AK was begun and not yet ended
    AkOrigin source_ = AkOrigin::file;     // of that AK
};

}  // namespace tavro::report
