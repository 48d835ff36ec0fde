/*
 * Builds a list of entries, one for each ak that comes from mail, out of the calls made while the
 * mail is read. The mail's origin comes first and is copied into each entry begun after it; name,
 * findings and fate then go to the last entry while it is open.
 */
#include "replies/collector.h"

namespace tavro::replies {

// An entry that notsaved() has changed falls to the default, so it no longer counts as answered.
bool answered(AkFate fate) {
    switch (fate) {
        case AkFate::saved:
        case AkFate::refused:
        case AkFate::notnewer:
        case AkFate::incomplete:
        case AkFate::notread:
            return true;
        default:
            return false;
    }
}

void Collector::mailscan(MailPass, std::string_view) {
    // A selection pass reads the mail again: its fates are the ones that count.
    entries_.clear();
    open_ = false;
    mailread_ = true;
}

void Collector::mailorigin(const MailOrigin& origin) {
    origin_ = Entry{};
    origin_.sender = origin.sender;
    origin_.from = origin.from;
    origin_.replyto = origin.replyto;
    origin_.subject = origin.subject;
    origin_.messageid = origin.messageid;
}

void Collector::akbegin(const AkBegin& ak) {
    // While this is false the later calls do nothing, which also keeps them from calling back() on
    // an empty list.
    open_ = keep_ && ak.source == AkOrigin::mail;
    if (!open_) return;
    Entry entry = origin_;
    entry.id = ak.id;
    entry.pilot = ak.pilot;
    entry.file = ak.file;
    if (ak.record) entry.name = ak.record->name;
    entries_.push_back(std::move(entry));
}

void Collector::akname(std::string_view name) {
    // The first name that is not empty stays, the record's before any given here.
    if (open_ && entries_.back().name.empty()) entries_.back().name = name;
}

void Collector::finding(int, std::string_view, std::string_view detail, bool) {
    if (open_) entries_.back().findings.emplace_back(detail);
}

void Collector::akend(AkFate fate) {
    if (open_) entries_.back().fate = fate;
    open_ = false;
}

void Collector::notsaved(std::string_view file) {
    // Searched from the end, so of two saved entries with the same file only the later one
    // changes.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (e->fate == AkFate::saved && e->file == file) {
            e->fate = AkFate::notsaved;
            return;
        }
    }
}

}  // namespace tavro::replies
