/*
 * Takes the events of a run and builds two things from them: counts by fate, kept in each run, and
 * entries with the details of each AK, kept when asked for. An AK is opened by akbegin, gathers
 * findings and its list line while it is open, and is closed by akend, which counts its fate. Mail
 * scans may drop or recount what an earlier pass said. Once the run is over, finish settles the
 * fates and places that were not known before.
 */
#include "report/recorder.h"

#include <numeric>

#include "listing/sortlist.h"

namespace tavro::report {

namespace {

// Empty weapon slots are left out but the slot numbers stay: weapons in slots 1 and 3 alone give
// two items, numbered 1 and 3.
AkFacts factsof(const AkData& ak) {
    AkFacts facts{ak.name, ak.note, ak.note2, ak.frame, ak.ver, ak.value, ak.money, ak.weight, {}};
    for (std::size_t j = 0; j < 6; ++j) {
        const WeaponSlot& w = ak.w[j];
        if (w.name.empty()) continue;
        facts.weapons.push_back({static_cast<int>(j + 1), w.name, w.type, w.target, w.usecount});
    }
    return facts;
}

}  // namespace

int Tally::total(AkOrigin source) const {
    const std::array<int, kFates>& counts = source == AkOrigin::file ? files : mail;
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Null when entries are not kept or no AK is open, so callers still count but store nothing. The
// pointer holds until the next entry is added.
Entry* Recorder::current() { return keep_ && open_ && !entries_.empty() ? &entries_.back() : nullptr; }

void Recorder::definitionfile(std::string_view path) { deffiles_.emplace_back(path); }

void Recorder::mailscan(MailPass pass, std::string_view) {
    tally_.mailrun = true;
    // The selection pass meets every AK of the listing pass again and
    // settles it: what the listing pass said of them gives way.
    if (pass == MailPass::selection) {
        tally_.mail = {};
        entries_.resize(mailstart_);
    }
    mailstart_ = entries_.size();
    lastpass_ = pass;
}

void Recorder::akbegin(const AkBegin& ak) {
    open_ = true;
    source_ = ak.source;
    if (!keep_) return;
    Entry entry;
    entry.source = ak.source;
    entry.number = ak.number;
    entry.file = ak.file;
    // The record's own id and pilot win over those passed beside it, which serve while there is no
    // record.
    entry.id = ak.record ? ak.record->id : std::string(ak.id);
    entry.pilot = ak.record ? ak.record->pilot : std::string(ak.pilot);
    if (ak.record) entry.record = factsof(*ak.record);
    if (ak.source == AkOrigin::file) entry.stamp = platform::getstamp(entry.file, names_);
    entries_.push_back(std::move(entry));
}

void Recorder::finding(int, std::string_view listline, std::string_view detail, bool written) {
    if (written) ++tally_.entries;
    if (Entry* entry = current()) {
        entry->findings.push_back({false, std::string(listline), std::string(detail), written});
    }
}

void Recorder::consolefinding(std::string_view text) {
    ++tally_.consolefindings;
    if (Entry* entry = current()) entry->findings.push_back({true, {}, std::string(text), true});
}

void Recorder::listed(std::string_view line) {
    if (Entry* entry = current()) {
        entry->listline = line;
        // An index, not a pointer, as the entries may move when the vector grows.
        listedentries_.push_back(entries_.size() - 1);
    }
}

void Recorder::akend(AkFate fate) {
    // A second end for the same AK must not be counted again.
    if (!open_) return;
    std::array<int, kFates>& counts = source_ == AkOrigin::file ? tally_.files : tally_.mail;
    ++counts[static_cast<std::size_t>(fate)];
    if (Entry* entry = current()) entry->fate = fate;
    open_ = false;
}

void Recorder::notsaved(std::string_view file) {
    std::array<int, kFates>& counts = tally_.mail;
    // The AK was already counted as saved, so it moves from one count to the other and the total
    // stays the same.
    --counts[static_cast<std::size_t>(AkFate::saved)];
    ++counts[static_cast<std::size_t>(AkFate::notsaved)];
    // The last entry saved to that file is the save that failed: a scan's
    // saves are put in place before another AK goes to a file of theirs.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->source == AkOrigin::mail && entry->fate == AkFate::saved && entry->file == file) {
            entry->fate = AkFate::notsaved;
            break;
        }
    }
}

// Call once the run is over. An AK still "listed" after a last listing pass was not chosen; counts
// and entries are both changed so that they agree.
void Recorder::finish(uint8_t sortmode) {
    if (lastpass_ == MailPass::listing) {
        auto& mail = tally_.mail;
        mail[static_cast<std::size_t>(AkFate::notchosen)] += mail[static_cast<std::size_t>(AkFate::listed)];
        mail[static_cast<std::size_t>(AkFate::listed)] = 0;
        for (std::size_t i = mailstart_; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.source == AkOrigin::mail && entry.fate == AkFate::listed) entry.fate = AkFate::notchosen;
        }
        lastpass_.reset();
    }
    std::vector<std::string> lines;
    for (std::size_t i : listedentries_) lines.push_back(entries_[i].listline);
    std::vector<uint32_t> places(lines.size());
    if (const std::optional<SortKey> key = sortkey(sortmode)) {
        places = sortplaces(lines, *key);
    } else {
        // With no sort key the list file keeps the order of listing, so the places are 0, 1, 2 and
        // so on.
        std::iota(places.begin(), places.end(), uint32_t{0});
    }
    for (std::size_t k = 0; k < listedentries_.size(); ++k) entries_[listedentries_[k]].place = static_cast<int>(places[k]);
}

}  // namespace tavro::report
