// What the report tells of a run, gathered as the run goes: every AK taken
// up, what was found and what became of it, and the counts of the summary.
// Texts stay the program's own bytes (Shift-JIS) until the report is
// written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hostnames.h"
#include "platform/stamp.h"
#include "run/runobserver.h"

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

struct Entry {
    AkOrigin source = AkOrigin::file;
    int number = -1;
    std::string file, id, pilot;
    std::optional<AkFacts> record;
    std::optional<platform::DosStamp> stamp;  // of the AK data file, for the arrival order
    std::vector<Finding> findings;
    std::optional<AkFate> fate;               // none: the run ended before it was settled
    std::string listline;                     // the AK's line in the list file, when it got one
    int place = -1;                           // its place in the list file, from 0
};

constexpr std::size_t kFates = static_cast<std::size_t>(AkFate::superseded) + 1;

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
    // before the run, every AK's entry too, for a report. `names` finds the
    // AK data files for their stamps.
    void keepentries(const platform::HostNames& names) {
        keep_ = true;
        names_ = names;
    }

    void definitionfile(std::string_view path) override;
    void mailscan(MailPass pass, std::string_view mailfile) override;
    void akbegin(const AkBegin& ak) override;
    void finding(int number, std::string_view listline, std::string_view detail, bool written) override;
    void consolefinding(std::string_view text) override;
    void listed(std::string_view line) override;
    void akend(AkFate fate) override;
    void notsaved(std::string_view file) override;

    // Settles what the end of the run decides: the places of the listed
    // AKs in the list file sorted by `sortmode`, and the AKs of a listing
    // pass that no selection pass followed (none was chosen).
    void finish(uint8_t sortmode);

    const Tally& tally() const { return tally_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& definitionfiles() const { return deffiles_; }

private:
    Entry* current();

    bool keep_ = false;
    platform::HostNames names_;
    Tally tally_;
    std::vector<Entry> entries_;
    std::vector<std::string> deffiles_;
    std::vector<std::size_t> listedentries_;  // by their order in the list file
    std::size_t mailstart_ = 0;               // the first entry of the last mail scan
    std::optional<MailPass> lastpass_;
    bool open_ = false;                       // an AK was begun and not yet ended
    AkOrigin source_ = AkOrigin::file;        // of that AK
};

}  // namespace tavro::report
