// What a run tells whoever follows it (the report): which AK it takes up,
// what it finds, what becomes of the AK. The checks and the extraction call
// it where they write; they never learn who listens. Every call comes from
// the one thread that checks the AKs, in the order of the run.
//
// Texts are the program's own bytes (Shift-JIS), as written to the files and
// the console.
#pragma once

#include <cstdint>
#include <string_view>

#include "akdata/akrecord.h"
#include "platform/stamp.h"

namespace tavro {

// What became of one AK.
enum class AkFate : uint8_t {
    passed,      // checked without a finding; listed
    refused,     // a check found something (in the check run or before saving)
    listed,      // listed without checks (no weapon data, or a mail run)
    notread,     // the file (or the AK cut out of a mail) holds no AK
    saved,       // cut out of a mail, checked and saved
    notsaved,    // would have been saved, but the file could not be written
    returned,    // passed over: its mail came back as returned
    notnewer,    // passed over: the file of its name is as new as its mail
    notchosen,   // offered from a mail but not chosen
    incomplete,  // its mail did not hold all its lines
    superseded,  // an earlier AK of the filtered pilot; a later one counts
};

enum class AkOrigin : uint8_t { file, mail };

// The scans of a mail file: the listing pass before the selection prompt,
// the selection pass after it, and the one pass of automatic download.
enum class MailPass : uint8_t { listing, selection, download };

struct AkBegin {
    AkOrigin source = AkOrigin::file;
    int number = -1;                  // the AK's number in the run (from 0); -1 when it has none
    std::string_view file;            // the AK data file read, or the one a mail AK goes to
    std::string_view id;              // as the mail shows it (the record's once it is read)
    std::string_view pilot;
    const AkData* record = nullptr;   // the AK as the checks see it, once read
    // The time stamp of its AK data file, where the run read it (for a
    // report or a sorted list); null otherwise.
    const platform::DosStamp* stamp = nullptr;
};

// Where the AKs that follow came from, for a reply to their player: the
// sender as the mail's header line names it (CP932), and for Internet mail
// the message's From: and Reply-To: addresses, its subject (UTF-8) and its
// Message-ID as the mail gives them (empty for a captured mail file, which
// has none).
struct MailOrigin {
    std::string_view sender;
    std::string_view from;
    std::string_view replyto;
    std::string_view subject;
    std::string_view messageid;
};

class RunObserver {
public:
    virtual ~RunObserver() = default;

    // A check definition file the command line read.
    virtual void definitionfile(std::string_view /*path*/) {}
    // The name the organiser gave the tournament (--title), for the report.
    virtual void tournament(std::string_view /*title*/) {}
    // A scan of the mail file begins.
    virtual void mailscan(MailPass /*pass*/, std::string_view /*mailfile*/) {}
    // The mail whose AKs follow, as its headers name it (Internet mail): its
    // sender, its date and its subject, each as the mail gives it; empty
    // where it gives none.
    virtual void mail(std::string_view /*sender*/, std::string_view /*date*/, std::string_view /*subject*/) {}
    // The mail whose AKs follow, for a reply: after mail() at each header
    // line, and again before the pilot filter's AK, which is dealt with
    // after the scan.
    virtual void mailorigin(const MailOrigin& /*origin*/) {}
    // An AK is taken up; what follows belongs to it until akend.
    virtual void akbegin(const AkBegin& /*ak*/) {}
    // The current mail AK's name as the mail shows it, where the AK is
    // passed over without being read (so akbegin has no record).
    virtual void akname(std::string_view /*name*/) {}
    // An error report entry for the current AK: its list line and the
    // detail text after it. `written` is false when the report could not be
    // opened (the AK then counts as having a finding all the same).
    virtual void finding(int /*number*/, std::string_view /*listline*/, std::string_view /*detail*/,
                         bool /*written*/) {}
    // A finding about the current AK that the rule check shows on the
    // console only, as printed.
    virtual void consolefinding(std::string_view /*text*/) {}
    // The current AK's line, as appended to the list file.
    virtual void listed(std::string_view /*line*/) {}
    virtual void akend(AkFate /*fate*/) {}
    // The AK last counted as saved to `file` did not reach it after all:
    // its file failed when the scan's saves took their places, after it.
    virtual void notsaved(std::string_view /*file*/) {}
};

}  // namespace tavro
