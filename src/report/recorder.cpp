#include "report/recorder.h"

#include <algorithm>
#include <numeric>

#include "listing/sortlist.h"

namespace tavro::report {

namespace {

AkFacts factsof(const AkData& ak) {
    AkFacts facts{ak.name, ak.note, ak.note2, ak.frame, ak.ver, ak.value, ak.money, ak.weight, {}};
    facts.weapons.reserve(6);
    for (std::size_t j = 0; j < 6; ++j) {
        const WeaponSlot& w = ak.w[j];
        if (w.name.empty()) continue;
        facts.weapons.push_back({static_cast<int>(j + 1), w.name, w.type, w.target, w.usecount});
    }
    return facts;
}

// The bytes of a list line's sort key packed into one word, big-endian, as
// the sort of the list file compares them (every key is 8 bytes or less, at
// the column the list's sort finds it); a line too short for it gets zero
// bytes.
uint64_t keyword(std::string_view line, SortMode sortmode) {
    const std::optional<SortKey> key = sortkey(sortmode);
    uint64_t word = 0;
    if (!key) return word;
    const std::size_t column = keycolumn(line, *key);
    for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t at = column + k;
        word <<= 8;
        if (k < key->width && at < line.size()) word |= static_cast<unsigned char>(line[at]);
    }
    return word;
}

}  // namespace

int Tally::total(AkOrigin source) const {
    const std::array<int, kFates>& counts = source == AkOrigin::file ? files : mail;
    return std::accumulate(counts.begin(), counts.end(), 0);
}

void Recorder::definitionfile(std::string_view path) { deffiles_.emplace_back(path); }

void Recorder::handon(Entry&& entry) {
    if (entry.listkey) keys_.push_back(*entry.listkey);
    listedbits_.push_back(entry.listkey.has_value());
    sink_->entry(std::move(entry));
}

// The entries of the mail scan that was under way go on: nothing can
// change them any more.
void Recorder::release() {
    for (Entry& entry : held_) handon(std::move(entry));
    held_.clear();
}

// An AK begun and not ended (the run went on to another, or stopped) goes
// on unsettled.
void Recorder::endcurrent() {
    if (!current_) return;
    if (current_->source == AkOrigin::mail) {
        held_.push_back(std::move(*current_));
    } else {
        release();
        handon(std::move(*current_));
    }
    current_.reset();
}

void Recorder::mailscan(MailPass pass, std::string_view) {
    tally_.mailrun = true;
    if (sink_) endcurrent();
    // The selection pass meets every AK of the listing pass again and
    // settles it: what the listing pass said of them gives way.
    if (pass == MailPass::selection) {
        tally_.mail = {};
        held_.clear();
    } else if (sink_) {
        release();
    }
    mail_.reset();
    lastpass_ = pass;
}

void Recorder::mail(std::string_view sender, std::string_view date, std::string_view subject) {
    // The sender as the list of AKs shows it, without the blanks that pad it.
    sender = sender.substr(0, sender.find_last_not_of(' ') + 1);
    mail_ = MailFacts{std::string(sender), std::string(date), std::string(subject)};
}

void Recorder::akbegin(const AkBegin& ak) {
    open_ = true;
    source_ = ak.source;
    if (!sink_) return;
    endcurrent();
    Entry& entry = current_.emplace();
    entry.source = ak.source;
    entry.number = ak.number;
    entry.file = ak.file;
    entry.id = ak.record ? ak.record->id : std::string(ak.id);
    entry.pilot = ak.record ? ak.record->pilot : std::string(ak.pilot);
    if (ak.record) entry.record = factsof(*ak.record);
    if (ak.stamp) entry.stamp = *ak.stamp;
    if (ak.source == AkOrigin::mail) entry.mail = mail_;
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
    if (Entry* entry = current()) entry->listkey = keyword(line, sortmode_ ? *sortmode_ : SortMode::unsorted);
}

void Recorder::akend(AkFate fate) {
    if (!open_) return;
    std::array<int, kFates>& counts = source_ == AkOrigin::file ? tally_.files : tally_.mail;
    ++counts[static_cast<std::size_t>(fate)];
    open_ = false;
    if (Entry* entry = current()) {
        entry->fate = fate;
        endcurrent();
    }
}

void Recorder::notsaved(std::string_view file) {
    std::array<int, kFates>& counts = tally_.mail;
    --counts[static_cast<std::size_t>(AkFate::saved)];
    ++counts[static_cast<std::size_t>(AkFate::notsaved)];
    // The last entry saved to that file is the save that failed: a scan's
    // saves are put in place before another AK goes to a file of theirs,
    // and before the scan's entries go on.
    for (auto entry = held_.rbegin(); entry != held_.rend(); ++entry) {
        if (entry->source == AkOrigin::mail && entry->fate == AkFate::saved && entry->file == file) {
            entry->fate = AkFate::notsaved;
            break;
        }
    }
}

void Recorder::finish() {
    if (lastpass_ == MailPass::listing) {
        auto& mail = tally_.mail;
        mail[static_cast<std::size_t>(AkFate::notchosen)] += mail[static_cast<std::size_t>(AkFate::listed)];
        mail[static_cast<std::size_t>(AkFate::listed)] = 0;
        for (Entry& entry : held_) {
            if (entry.source == AkOrigin::mail && entry.fate == AkFate::listed) entry.fate = AkFate::notchosen;
        }
        lastpass_.reset();
    }
    if (!sink_) return;
    endcurrent();
    release();
    // The list file's order: by key, lines of equal keys as listed. The
    // keys go once the order is known; then each line's place in the
    // listing is told by its entry.
    std::vector<uint32_t> order(keys_.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
    keys_ = {};
    std::vector<uint32_t> entryof;
    entryof.reserve(order.size());
    for (std::size_t i = 0; i < listedbits_.size(); ++i) {
        if (listedbits_[i]) entryof.push_back(static_cast<uint32_t>(i));
    }
    for (uint32_t& k : order) k = entryof[k];
    listorder_ = std::move(order);
}

}  // namespace tavro::report
