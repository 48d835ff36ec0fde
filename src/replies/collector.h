// The AKs of a mail run as their players are to hear of them: what the run
// tells its followers, kept for the replies that are written after it.
#pragma once

#include <string>
#include <vector>

#include "run/runobserver.h"

namespace tavro::replies {

// One AK of the mail and the mail it came in. Texts of the program are
// CP932; the headers of the mail are UTF-8 as its reader gives them.
struct Entry {
    std::string sender;  // as the mail's header line names its sender
    std::string from, replyto, subject, messageid;
    std::string id, name, pilot;
    std::string file;  // the AK data file it was (or would be) saved as
    std::vector<std::string> findings;  // the error report's texts
    AkFate fate = AkFate::listed;
};

// Whether the player of an AK of this fate is written to: not for a
// returned mail (nobody to read it), nor for an AK the run did not deal
// with (listed, not chosen, an earlier sending of the filtered pilot), nor
// for one the organiser's own disk failed to save.
bool answered(AkFate fate);

class Collector : public RunObserver {
public:
    // The AKs of the last scan of the mail (the selection pass after the
    // listing pass) and of the pilot filter after it, in the mail's order.
    const std::vector<Entry>& entries() const { return entries_; }
    bool mailread() const { return mailread_; }
    // Keeps the AKs from now on (only a run that writes replies needs them).
    void keep() { keep_ = true; }
    const std::string& title() const { return title_; }

    void tournament(std::string_view title) override { title_ = title; }
    void mailscan(MailPass pass, std::string_view mailfile) override;
    void mailorigin(const MailOrigin& origin) override;
    void akbegin(const AkBegin& ak) override;
    void akname(std::string_view name) override;
    void finding(int number, std::string_view listline, std::string_view detail, bool written) override;
    void akend(AkFate fate) override;
    void notsaved(std::string_view file) override;

private:
    std::vector<Entry> entries_;
    Entry origin_;  // the mail the next AK comes in
    bool keep_ = false;
    bool open_ = false;  // the last entry's AK is being dealt with
    bool mailread_ = false;
    std::string title_;
};

}  // namespace tavro::replies
