/*
 * Brackets a mail run: prepare() settles the options before it and may end the program,
 * writereplies() turns the collected entries into files after it. The Request carries the settled
 * options between them, and an empty dir in it means that no replies were asked for. Each answered
 * entry goes through replytext() and compose(), then into a file of its own and into the text of
 * the common mailbox. A file that fails is reported and the others are still written.
 */
#include "replies/replies.h"

#include <cerrno>
#include <ctime>

#include "mail/akname.h"
#include "platform/messages.h"
#include "platform/env.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/hostfile.h"
#include "platform/hostpath.h"
#include "platform/replacefile.h"
#include "replies/compose.h"
#include "replies/wording.h"
#include "text/cformat.h"

namespace tavro::replies {

namespace {

// Does not return, so the checks in prepare() need no way out of their own after calling it.
[[noreturn]] void refuse(RunContext& ctx, const std::string& why) {
    ctx.con.error(why);
    platform::exitprogram(platform::kNotDone);
}

// Adds a backslash only where one is needed: "out" gives "out\name", while "out\" and "C:" take
// the name directly, the latter meaning the drive's current folder. The empty case comes first
// because back() needs a character.
std::string infolder(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    const char last = dir.back();
    return last == '\\' || last == '/' || last == ':' ? dir + name : dir + "\\" + name;
}

// A message as an mboxrd holds it: its "From " line, each line that begins
// with ">"s and "From " given one ">" more, an empty line after it.
std::string mboxentry(const std::string& message, std::string_view from) {
    // The date as asctime() writes it, in UTC, spelt out here: not every C
    // library's strftime has "%e".
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    // Stands when gmtime() gives no time, so that the "From " line has a date in any case.
    std::string when = "Thu Jan  1 00:00:00 1970";
    if (const std::tm* tm = std::gmtime(&now)) {
        // The day is padded with a blank, not a zero (" 7"), and tm_year counts from 1900. The
        // names come from the tables above, whatever the locale.
        when = text::cformat("%s %s %2d %02d:%02d:%02d %d", days[tm->tm_wday % 7], months[tm->tm_mon % 12], tm->tm_mday,
                             tm->tm_hour, tm->tm_min, tm->tm_sec, tm->tm_year + 1900);
    }
    std::string out = "From " + std::string(from) + " " + when + "\n";
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        // A last line without its LF still counts, and gets one below; start then lies past the
        // end and the loop stops.
        if (end == std::string::npos) end = message.size();
        const std::string_view line(message.data() + start, end - start);
        const std::size_t quotes = line.find_first_not_of('>');
        // An unquoted "From " at the start of a line would read as the next message. "From x"
        // becomes ">From x" and ">From x" becomes ">>From x", so that a reader can take one ">"
        // off again; ">> x" stays as it is.
        if (quotes != std::string_view::npos && line.substr(quotes).starts_with("From ")) out += '>';
        out.append(line);
        out += '\n';
        start = end + 1;
    }
    return out + "\n";
}

}  // namespace

Request prepare(RunContext& ctx) {
    const RunContext::Replies& asked = ctx.replies;
    Request request;
    if (asked.dir.empty()) return request;
    if (!available()) refuse(ctx, _("--replies: this tavro was built without GMime (TAVRO_MAILBOX=OFF), which writes the replies"));
    request.dir = asked.dir;
    request.utf8 = asked.utf8;
    // The environment is asked only when the option gave no address, so --from wins.
    request.from = asked.from.empty() ? platform::getenv("TAVRO_FROM") : asked.from;
    if (request.from.empty()) {
        refuse(ctx, _("--replies needs the organiser's address to send them from: give --from ADDRESS or set TAVRO_FROM"));
    }
    // Checked once here, because the address later goes unchecked into each From: header, the
    // mailbox's "From " lines and, by its domain, the Message-IDs.
    if (!safeaddress(request.from)) {
        refuse(ctx, text::cformat(_("--from %s: not an address the replies can be sent from (local@domain)"), request.from.c_str()));
    }
    if (asked.templatefile.empty()) {
        request.templ = defaulttemplate();
    } else if (std::optional<std::string> t = readtemplate(ctx.con, asked.templatefile)) {
        request.templ = std::move(*t);
    } else {
        // readtemplate() has already said what is wrong, so no second error is printed.
        platform::exitprogram(platform::kNotDone);
    }
    return request;
}

void writereplies(RunContext& ctx, const Request& request, const Collector& collector) {
    if (request.dir.empty()) return;
    if (!collector.mailread()) {
        ctx.con.warn(text::cformat(_("--replies %s: the run read no mail; no replies were written"), request.dir.c_str()));
        return;
    }
    const platform::HostNames& names = ctx.con.names();
    std::string mbox;
    int written = 0, unaddressed = 0, number = 0;
    bool failed = false;
    for (const Entry& entry : collector.entries()) {
        if (!answered(entry.fate)) continue;
        // Counts the answered entries, whether or not their files get written: an entry passed
        // over takes no number, and a failed file leaves a gap. The number also keeps two AKs of
        // the same ID in separate files.
        ++number;
        const std::string name =
            text::cformat("%04d-", number) + savedname({}, shortid(entry.id)).name + ".eml";
        const std::string path = infolder(request.dir, name);
        const Reply reply = compose(entry, request.from, replytext(request.templ, entry, collector.title()), request.utf8);
        if (!reply.addressed) ++unaddressed;
        // Only a fallback is worth a warning; UTF-8 that was asked for is not.
        if (!request.utf8 && reply.utf8) {
            ctx.con.warn(text::cformat(_("%s: the reply holds a character that ISO-2022-JP cannot hold; written in UTF-8"), path.c_str()));
        }
        // Added before the reply's own file is tried, so a reply whose file fails is still in
        // all.mbox.
        mbox += mboxentry(reply.message, request.from);
        platform::Expected<platform::ReplacementFile> file = platform::ReplacementFile::create(path, names);
        // Each step runs only if the one before it succeeded: a file whose write failed is not
        // committed.
        const bool done = file && file->write(reply.message) && file->commit();
        if (!done) {
            // The reason lies in the file object if it was created, otherwise in the failed
            // creation.
            ctx.con.fileerror(file ? file->failure() : file.failure(), _("the reply was not written"));
            failed = true;
            continue;
        }
        ++written;
    }
    // Reached even when no entry was answered; the mailbox is then empty.
    const std::string mboxpath = infolder(request.dir, "all.mbox");
    platform::NewHostFile mboxfile(platform::hostpath(mboxpath, names));
    mboxfile.write(mbox);
    if (const platform::Expected<platform::Done> put = mboxfile.commit(); !put) {
        ctx.con.fileerror(put.failure().as(mboxpath), _("the replies' mailbox was not written"));
        failed = true;
    }
    const std::string summary =
        unaddressed > 0
            ? text::cformat(_("%d replies written to %s, %d of them without an address to send it to (add it by hand)"),
                            written, request.dir.c_str(), unaddressed)
            : text::cformat(_("%d replies written to %s"), written, request.dir.c_str());
    // Left out only when something failed and no reply file was written, where the errors already
    // tell it all. A run with nobody to answer still reports 0 replies.
    if (!failed || written > 0) ctx.con.warn(summary);
}

}  // namespace tavro::replies
