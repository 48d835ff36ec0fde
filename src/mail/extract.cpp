#include "mail/extract.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "akdata/akfile.h"
#include "akdata/akstart.h"
#include "akdata/narrow.h"
#include "checks/akchecks.h"
#include "listing/listline.h"
#include "mailbox/captureline.h"
#include "mail/akname.h"
#include "mail/header.h"
#include "mail/maillines.h"
#include "mail/mailstore.h"
#include "mail/repair.h"
#include "mail/reserved.h"
#include "mail/savedfile.h"
#include "mail/workfile.h"
#include "platform/appendfile.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/messages.h"
#include "platform/files.h"
#include "platform/textreader.h"
#include "platform/pathsplit.h"
#include "platform/regularfile.h"
#include "platform/savebatch.h"
#include "platform/stamp.h"
#include "text/cformat.h"
#include "text/sjis.h"

namespace tavro {

namespace {

constexpr std::size_t kSlots = 70;    // lines held for one AK
constexpr uint16_t kAkLines = 66;     // lines of an AK data file
constexpr std::size_t kHeaderText = 79;
constexpr int kLastChoosable = 64;    // the masks have 64 bits

using Slots = std::array<std::string, kSlots>;

bool quoted(std::string_view line) { return !line.empty() && line[0] == '"'; }

bool quotedpair(std::string_view line) {
    return quoted(line) && line.find('"', 1) != std::string_view::npos;
}

// The tests that lines 2 to 5 of an AK must pass before they are repaired.
bool startlineok(int lineno, std::string_view line) {
    switch (lineno) {
        case 2:  // name
        case 3:  // ID
            return quotedpair(line);
        case 5:  // pilot
            return quoted(line);
        default:  // weight
            return true;
    }
}

// A data line after the first five: it begins with a quoted text or a
// number. Anything else (an empty line, a blank, a letter, a zero byte)
// ends the AK's data.
bool isdataline(std::string_view line) { return !line.empty() && (line[0] == '"' || text::isasciidigit(line[0])); }

// The selection masks hold the first 64 AKs; the automatic download takes
// every AK whatever its number.
bool chosen(const SelectionMasks& masks, int number) {
    if (number < 1 || number > kLastChoosable) return false;
    int bit = number - 1;
    return (masks[static_cast<std::size_t>(bit / 16)] >> (bit % 16)) & 1u;
}

bool listingpass(const SelectionMasks& masks) { return masks == SelectionMasks{0, 0, 0, 0}; }

bool absolute(const std::string& name) {
    return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() > 1 && name[1] == ':');
}

// Where the pilot filter saves its AK: the pilot's file name alone when it
// names its own place or would not fit behind the download directory.
std::string pilottarget(const Settings& set, const std::string& pilotfile) {
    return absolute(pilotfile) || set.maildir.size() + pilotfile.size() > 31 ? pilotfile : set.maildir + pilotfile;
}

std::string folderof(const std::string& path) {
    const platform::PathParts parts = platform::splitpath(path);
    return parts.drive + parts.dir;
}

// A text of the mail shown on standard error: its control bytes as "^" and
// a letter, so that a mail cannot steer the organiser's terminal.
std::string shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (text::isleadbyte(c) && i + 1 < text.size()) {
            out.append(text.substr(i, 2));
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += '^';
            out += static_cast<char>(c ^ 0x40);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The sender as its header line names it, for messages: the header text
// from its text column, each run of blanks one blank.
std::string sendername(std::string_view headertext, std::size_t textcolumn) {
    std::string name;
    if (textcolumn < headertext.size()) {
        for (char c : headertext.substr(textcolumn)) {
            if (c == '\n') break;
            if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
            name += c;
        }
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// How far ahead of the run's clock a mail's date may be (clocks and zones
// of senders differ) before it is no date a sending can have.
constexpr int64_t kDateAhead = 24 * 60 * 60;

MailDate maildateof(const platform::DosStamp& s) { return MailDate{s.year, s.month, s.day, s.hour, s.minute}; }

bool later(const MailDate& a, const MailDate& b) {
    const std::array<uint16_t, 5> x{a.year, a.month, a.day, a.hour, a.minute};
    const std::array<uint16_t, 5> y{b.year, b.month, b.day, b.hour, b.minute};
    return x > y;
}

std::string datetext(const MailDate& d) {
    return text::cformat("%04d/%02d/%02d %02d:%02d", 1980 + d.year, d.month, d.day, d.hour, d.minute);
}

class MailScan {
public:
    MailScan(RunContext& ctx, const std::string& mailfile, const MailStore& mail, const SelectionMasks& masks,
             int returncheck, bool download)
        : ctx_(ctx),
          set_(ctx.set),
          mailfile_(mailfile),
          mail_(mail),
          lines_(*mail.text),
          internet_(mail.internet),
          masks_(masks),
          returncheck_(returncheck == 1),
          download_(download) {}

    MailScan(const MailScan&) = delete;
    MailScan& operator=(const MailScan&) = delete;
    // A run that stops in the scan says first what the messages said.
    ~MailScan() {
        if (!ctx_.con.holding()) return;
        try {
            caughtup();
        } catch (...) {
        }
    }

    ExtractResult run() {
        // An mbox may still be read while its first scan goes on: what the
        // scan prints and says waits for the lines of the messages, which
        // come first, as they do when the mbox is read before the scan.
        if (mail_.text->unsaid()) ctx_.con.hold([this] { caughtup(); });
        ExtractResult r = scan();
        caughtup();
        // The list is read as soon as the listing pass is over.
        if (!list_.flush()) {
            ctx_.con.fileerror(list_.why());
            r = ExtractResult::writefailed;
        }
        // What the scan saved is in place before the run goes on, also when
        // it stops here.
        saves_.flush();
        if (r != ExtractResult::ended || !set_.piloton) return r;
        return savepilotak();
    }

private:
    void caughtup() {
        if (!ctx_.con.holding()) return;
        ctx_.con.unhold([this] { mail_.text->finish(ctx_.con); });
    }

    ExtractResult scan() {
        while (std::optional<std::string_view> line = lines_.next()) {
            if (!set_.numbered) {
                if (std::optional<HeaderForm> form = matchheader(*line)) {
                    takeheader(*line, *form);
                    continue;
                }
            }
            if (isakstart(*line)) {
                if (ExtractResult r = takeak(*line); r != ExtractResult::ended) return r;
                // Whatever became of the AK, the next one needs its own
                // header; in Internet mail the message's header line stands
                // for each AK the message holds.
                if (!internet_) {
                    dateknown_ = false;
                    returned_ = false;
                }
                continue;
            }
            if (line->empty() || (*line)[0] == '\x1B') break;
        }
        return ExtractResult::ended;
    }

    void takeheader(std::string_view line, const HeaderForm& form) {
        // The header line of an Internet message without any date gives
        // its sender alone, and its AKs count as undated.
        dateknown_ = !internet_ || mailbox::isdatedheader(line);
        if (dateknown_) {
            date_ = readmaildate(line, form.datecolumn);
            anydate_ = true;
        }
        if (internet_) returned_ = false;
        std::string text(line);
        for (int k = 0; k < form.textline; ++k) text = lines_.next().value_or(std::string_view{});
        text = text.substr(0, kHeaderText);
        if (returncheck_ && hasreturnedmark(text, form.textcolumn)) returned_ = true;
        sender_ = sendertext(text, form.textcolumn);
        from_ = sendername(text, form.textcolumn);
        // A date in the future (a wrong clock, or one forged so that every
        // later sending would count as older) is taken as the run's now.
        if (dateknown_ && later(date_, maildateof(platform::stampahead(kDateAhead)))) {
            const MailDate now = maildateof(platform::stampahead(0));
            if (firstpass()) {
                ctx_.con.warn(text::cformat(_("%s: the mail from %s is dated %s, later than this run's clock; taken as sent now, %s"),
                                            mailfile_.c_str(), shown(from_).c_str(), datetext(date_).c_str(),
                                            datetext(now).c_str()));
            }
            date_ = now;
        }
        ctx_.watcher().mail(sender_,
                            dateknown_ ? text::cformat("%04d-%02d-%02d %02d:%02d", 1980 + date_.year, date_.month,
                                                       date_.day, date_.hour, date_.minute)
                                       : std::string(),
                            std::string(mail_.text->subjectat(line)));
        headers_ = mail_.text->replyheadersat(line);
        sayorigin(headers_, from_);
    }

    void sayorigin(const mailbox::ReplyHeaders* headers, std::string_view sender) {
        static const mailbox::ReplyHeaders none;
        const mailbox::ReplyHeaders& h = headers ? *headers : none;
        ctx_.watcher().mailorigin({sender, h.from, h.replyto, h.subject, h.messageid});
    }

    // The AK the scan is at, as messages name it: its place among the AKs
    // of the mail, its ID and pilot, and the mail it came in (the last
    // header line's sender and date).
    std::string thisak(std::string_view id, std::string_view pilot) const {
        std::string words = text::cformat(_("%s: AK %d of the mail (ID %s, pilot %s)"), mailfile_.c_str(), found_,
                                          shown(id).c_str(), shown(pilot).c_str());
        if (anydate_) {
            words += text::cformat(_(", in the mail from %s of %04d/%02d/%02d %02d:%02d"), shown(from_).c_str(),
                                   1980 + date_.year, date_.month, date_.day, date_.hour, date_.minute);
        }
        return words;
    }

    // The first reading of the mail says what becomes of an AK; a selection
    // pass after it does not say it again.
    bool firstpass() const { return listingpass(masks_) || download_; }

    // Whether the AK of `number` is to be checked and saved in this pass.
    bool taken(int number) const { return download_ || chosen(masks_, number); }

    // A repaired line goes to the slot the counter gives after the repair:
    // a break that the repair inserted keeps its line in this slot's text.
    void store(Slots& slots, std::string_view line) {
        std::string repaired = repair_line(line, lines_, counter_);
        if (counter_ < kSlots) slots[counter_] = std::move(repaired);
        counter_ = static_cast<uint16_t>(counter_ + 1);
    }

    // One AK from its start line on; writefailed when the extraction must
    // stop.
    ExtractResult takeak(std::string_view startline) {
        Slots header{};
        header[0] = startline;
        counter_ = 1;
        for (int lineno = 2; lineno <= 5; ++lineno) {
            std::optional<std::string_view> line = lines_.next();
            if (!line || !startlineok(lineno, *line)) return ExtractResult::ended;
            store(header, *line);
        }
        const std::string id = shortid(quotedtext(header[2]));
        const std::string pilot = quotedtext(header[4]);
        ctx_.con.write(".");
        ++found_;
        if (set_.piloton && pilot != set_.pilotname) return ExtractResult::ended;
        // Of the filtered pilot's AKs only the last one counts.
        if (set_.piloton && !lastid_.empty()) passover(AkFate::superseded, -1, {}, lastid_, pilot);

        // The lines of a line break inserted into one of the first five stay
        // counted, so that they are written with the rest.
        buffer_ = std::move(header);
        lastid_ = id;
        pilotknown_ = dateknown_;
        pilotdate_ = date_;
        pilotheaders_ = headers_;
        pilotfrom_ = from_;
        while (std::optional<std::string_view> line = lines_.next()) {
            if (!isdataline(*line)) break;
            store(buffer_, *line);
        }

        bool complete = counter_ == kAkLines || text::isasciidigit(buffer_[kAkLines].empty() ? '\0' : buffer_[kAkLines][0]);
        if (!complete) {
            ctx_.con.printf("\n%s:%d:機体データに異常が確認されました。\n", id.c_str(), static_cast<int>(counter_));
            if (!set_.piloton) passover(AkFate::incomplete, -1, {}, id, pilot);
            return ExtractResult::ended;
        }
        if (set_.piloton) return ExtractResult::ended;  // the pilot's last AK is saved after the scan
        return dealwith(id, pilot);
    }

    std::string aktext() const {
        std::string text;
        for (std::size_t k = 0; k < kAkLines; ++k) text += buffer_[k];
        return text;
    }

    // An undated AK counts as newer, unless the file holds it already: a
    // mail without a date, read again, does not save (and back up) the
    // same AK each time.
    bool newer(const std::string& target) const {
        if (!platform::isregularfile(target, names_)) return true;
        if (!dateknown_) return !holdsthisak(target);
        return stamp_newer(target, date_, names_);
    }

    bool holdsthisak(const std::string& target) const {
        const platform::Expected<std::string> saved = platform::readbinary(target, names_);
        if (!saved) return false;
        const std::string text = aktext();
        if (saved->size() != text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'))) {
            return false;
        }
        std::string crlf;
        crlf.reserve(saved->size());
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        return crlf == *saved;
    }

    // An AK the run takes up and settles at once.
    void passover(AkFate fate, int number, std::string_view target, std::string_view id, std::string_view pilot,
                  const AkData* record = nullptr) {
        ctx_.watcher().akbegin({AkOrigin::mail, number, target, id, pilot, record});
        if (!record) ctx_.watcher().akname(quotedtext(buffer_[1]));
        ctx_.watcher().akend(fate);
    }

    // A captured mail's saves take the last date read; an Internet
    // message's AK takes its own message's, or none.
    const MailDate* stamp() const { return (internet_ ? dateknown_ : anydate_) ? &date_ : nullptr; }

    // A saved AK never takes the place of a file the run reads, nor does
    // the backup of the file it replaces: refused with a message.
    bool runfilename(const std::string& target) {
        std::vector<std::string> names{target};
        if (platform::filekind(target, names_) == platform::FileKind::regular) names.push_back(backupname(target));
        for (const std::string& name : names) {
            if (std::optional<std::string> what = runfile(ctx_, mailfile_, name, names_)) {
                ctx_.con.error(text::cformat(_("%s: %s of this run; the AK was not saved over it"), name.c_str(), what->c_str()));
                return true;
            }
        }
        return false;
    }

    // A name that Windows refuses is refused on every system, so that a
    // download does the same everywhere: only the download directory or
    // the pilot's file name, which the user gave, can hold one.
    bool refusedname(const std::string& target) {
        const std::optional<char> c = forbiddenchar(target);
        if (!c) return false;
        ctx_.con.error(text::cformat(_("%s: a file name cannot hold \"%s\" on Windows; the AK was not saved"), target.c_str(),
                                     shown(std::string(1, *c)).c_str()));
        return true;
    }

    // Why an AK is saved under another name than its ID.
    static std::string renamedwhy(std::string_view id, const std::string& why) {
        return text::cformat(_("the AK ID %s %s"), shown(id).c_str(), why.c_str());
    }

    // The words after the reason of a save that failed.
    static std::string notsaved(const platform::Failure& failure, const std::string& target) {
        return failure.file == target ? std::string(_("the AK was not saved"))
                                      : text::cformat(_("the AK was not saved as %s"), target.c_str());
    }

    // The chosen AK in the work file saved as `target`, after its backup;
    // a save that cannot be made says why, and the target stays as it was.
    // The files take their places with the scan's other saves; one that
    // fails then says why and takes back what this said. True when saved.
    bool save(const std::string& target, const std::string& workfile, const std::string& renamed) {
        if (refusedname(target) || runfilename(target)) return false;
        if (!renamed.empty()) ctx_.con.warn(text::cformat(_("%s: %s; the AK is saved under this name"), target.c_str(), renamed.c_str()));
        std::vector<platform::SaveBatch::File> files;
        // A file that could not be replaced keeps its own stamp, so that the
        // next extraction still finds it older than the mail.
        if (auto made = prepare_replacement(target, workfile, names_, stamp(), files); !made) {
            ctx_.con.fileerror(made.failure(), notsaved(made.failure(), target));
            return false;
        }
        saves_.add(std::move(files), [this, target](const platform::Failure& failure) {
            ctx_.con.fileerror(failure, notsaved(failure, target));
            ctx_.watcher().notsaved(target);
        });
        return true;
    }

    ExtractResult dealwith(const std::string& id, const std::string& pilot) {
        const SavedName name = set_.numbered ? SavedName{text::cformat("QZAK_%02d", number_), {}}
                                             : savedname(set_.maildir, id);
        const std::string target = set_.maildir + name.name + ".DAT";
        // A file the scan is about to put in place is looked at as it will
        // be: an AK sent twice finds its first save, and backs it up.
        saves_.flush(target);
        saves_.flush(backupname(target));
        if (returned_ || !newer(target)) {
            passover(returned_ ? AkFate::returned : AkFate::notnewer, number_ - 1, target, id, pilot);
            ++number_;
            return ExtractResult::ended;
        }
        AkData* read = &scratch_;
        if (listingpass(masks_) || taken(number_) || !workfileok_ || !readsasak()) {
            const std::string& workfile = ctx_.files.workfile;
            if (const platform::Expected<platform::Done> written = writework(); !written) {
                ctx_.con.printf("\nファイルの書き込みに失敗しました。 :%s\n", workfile.c_str());
                ctx_.con.fileerror(written.failure());
                return ExtractResult::writefailed;
            }
            workfileok_ = true;
            read = &ctx_.ak;
            if (!readwork(*read, target, id, pilot)) return ExtractResult::ended;
        }
        AkData& ak = *read;
        if (listingpass(masks_)) {
            const std::string line = listline(number_ - 1, set_.numbered ? std::string(" ") : ak.id, ak.name,
                                              ak.pilot, ak.note, ak.parentext);
            std::string entry = set_.numbered ? line + "\n" : line + ":" + sender_ + "\n";
            if (!list_.append(entry)) {
                ctx_.con.fileerror(list_.why());
                return ExtractResult::writefailed;
            }
            passover(AkFate::listed, number_ - 1, target, ak.id, ak.pilot, &ak);
        } else if (taken(number_)) {
            ctx_.watcher().akbegin({AkOrigin::mail, number_ - 1, target, ak.id, ak.pilot, &ak});
            beginak(ctx_);
            const bool finding = checkak(ctx_, number_ - 1);
            const std::string renamed = name.why.empty() ? std::string() : renamedwhy(ak.id, name.why);
            const bool saved = !finding && save(target, work_->path(), renamed);
            ctx_.watcher().akend(finding ? AkFate::refused : saved ? AkFate::saved : AkFate::notsaved);
        } else {
            passover(AkFate::notchosen, number_ - 1, target, ak.id, ak.pilot, &ak);
        }
        ++number_;
        return ExtractResult::ended;
    }

    // The AK in the work file read into `ak`: false when it is given up
    // (it holds no AK, or states an ID longer than 16 bytes, which the AK
    // record cannot hold). That ID ends a check run; here it is one
    // player's AK, and the AKs after it still come.
    bool readwork(AkData& ak, const std::string& target, const std::string& id, const std::string& pilot) {
        platform::Expected<std::string> bytes = work_->readback();
        const AkFileRead read = bytes ? readakfile(ak, platform::TextReader::fromdos(std::move(*bytes)), AkSource::workfile)
                                      : readakfile(ak, bytes.failure(), AkSource::workfile);
        if (read.result == AkRead::longid) {
            if (firstpass()) {
                ctx_.con.printf("IDが長すぎます。:%s\n", ak.id.c_str());
                ctx_.con.error(text::cformat(_("%s: the ID is longer than 16 bytes; the AK was not taken"), thisak(ak.id, pilot).c_str()));
            }
        } else if (sayakread(read, ak, ctx_.files.workfile, ctx_.con) == 0) {  // named by its usual name
            return true;
        }
        passover(AkFate::notread, -1, target, id, pilot);
        return false;
    }

    // The AK's text in the work file. The work file is the run's own, made at
    // the scan's first AK that needs it and written anew for each, removed
    // after the scan; its messages call it by its usual name. One whose name
    // another file has taken since is given up for a new one. A failure
    // names the work file by that name.
    platform::Expected<platform::Done> writework() {
        // The listing pass reads the text back alone; a taken AK's is put
        // in place by the work file's name.
        const platform::ReadBy readby = listingpass(masks_) ? platform::ReadBy::descriptor : platform::ReadBy::name;
        if (work_ && work_->rewrite(aktext(), readby)) return platform::Done{};
        work_.reset();
        platform::Expected<platform::ScratchFile> made = newworkfile(ctx_);
        if (!made) return made.failure();
        if (const platform::Expected<platform::Done> written = made->write(aktext()); !written) {
            return written.failure().as(ctx_.files.workfile);
        }
        work_.emplace(std::move(*made));
        return platform::Done{};
    }

    // An AK that is neither listed nor chosen is only read, for its number
    // and what it is: once the work file has been written in this scan, it
    // is read from its text as the work file would give it back, into a
    // record of its own. Only one that does not read as an AK (which gives
    // no number, or ends the run) goes the whole way through the work file.
    bool readsasak() {
        return readakfile(scratch_, platform::TextReader::fromdos(aktext()), AkSource::workfile).result ==
               AkRead::read;
    }

    // The last AK of the named pilot, after the scan: saved under the
    // pilot's file name, asking first when a file of that name is older.
    ExtractResult savepilotak() {
        if (lastid_.empty()) {
            ctx_.con.write("\n対象データが存在しません。\n");
            // The read failure that the run reports next is this.
            ctx_.con.reason(text::cformat(_("no AK of the pilot %s in the mail"), set_.pilotname.c_str()));
            return ExtractResult::unreadable;
        }
        std::string& pilotfile = ctx_.set.pilotfile;
        std::string renamed;
        if (pilotfile.empty()) {
            const SavedName name = savedname({}, lastid_);
            pilotfile = name.name + ".DAT";
            if (!name.why.empty()) renamed = renamedwhy(lastid_, name.why);
        }
        if (internet_) {  // the date of the message that held the AK
            dateknown_ = pilotknown_;
            date_ = pilotdate_;
        }
        const std::string target = pilottarget(set_, pilotfile);
        const std::string display = set_.pilotname.size() > 20 ? narrow(set_.pilotname) : set_.pilotname;
        auto arrow = [&] { ctx_.con.printf("%-20s  ===> %-20s", display.c_str(), target.c_str()); };
        sayorigin(pilotheaders_, pilotfrom_);
        ctx_.watcher().akbegin({AkOrigin::mail, -1, target, lastid_, set_.pilotname, nullptr});
        ctx_.watcher().akname(quotedtext(buffer_[1]));

        if (!platform::isregularfile(target, names_)) {
            ctx_.con.write("\n");
            arrow();
            return savepilot(target, renamed);
        }
        if (!newer(target)) {
            ctx_.con.printf("\n%-20s  ===> %-20s:最新のファイルが存在\n", display.c_str(), target.c_str());
            ctx_.watcher().akend(AkFate::notnewer);
            return ExtractResult::pilotdealt;
        }
        int answer = 'N';
        if (set_.overwrite == Overwrite::ask) {
            ctx_.con.write("\nデータを上書きしますか？(Yes/No/Quit)\n");
            arrow();
            answer = ctx_.con.getkey();  // the end of input answers no
        } else if (set_.overwrite == Overwrite::yes) {
            arrow();
            answer = 'Y';
        }
        if (answer == 'q' || answer == 'Q') platform::exitprogram(platform::kDone);
        ctx_.con.write("\n");
        if (answer != 'y' && answer != 'Y') {
            ctx_.watcher().akend(AkFate::notchosen);
            return ExtractResult::pilotdealt;
        }
        return savepilot(target, renamed);
    }

    ExtractResult savepilot(const std::string& target, const std::string& renamed) {
        // The previous file is only given up once its backup is written,
        // and the new one takes its place whole, stamped.
        const bool refused = refusedname(target) || runfilename(target);
        if (!refused && !renamed.empty()) {
            ctx_.con.warn(text::cformat(_("%s: %s; the AK is saved under this name"), target.c_str(), renamed.c_str()));
        }
        platform::Expected<platform::Done> saved = platform::Done{};
        if (!refused) saved = backup_and_replace(target, {}, names_, nullptr);
        if (!refused && saved) saved = savetext(target, aktext(), names_, stamp());
        if (refused || !saved) {
            ctx_.con.printf("\nファイルの書き込みに失敗しました。:%s\n", target.c_str());
            if (!refused) ctx_.con.fileerror(saved.failure(), notsaved(saved.failure(), target));
            ctx_.watcher().akend(AkFate::notsaved);
            return ExtractResult::writefailed;
        }
        ctx_.con.write("Saved.\n");
        ctx_.watcher().akend(AkFate::saved);
        return ExtractResult::pilotdealt;
    }

    RunContext& ctx_;
    const Settings& set_;
    const std::string& mailfile_;
    // The target folders' names are looked up in the run's snapshot of them.
    const platform::HostNames names_ = ctx_.con.names().withfolders(ctx_.folders);
    const MailStore& mail_;
    MailLines lines_;
    const bool internet_;  // the capture text of Internet mail
    const SelectionMasks masks_;
    const bool returncheck_;
    const bool download_;  // the automatic download: every AK is taken

    uint16_t counter_ = 0;
    int found_ = 0;  // AKs whose first five lines passed, the one at hand included
    Slots buffer_{};
    int number_ = 1;
    MailDate date_{};
    bool dateknown_ = false;
    bool anydate_ = false;
    bool returned_ = false;
    bool pilotknown_ = false;  // dateknown_ and date_ when the pilot's last AK was read
    MailDate pilotdate_{};
    std::string sender_;
    std::string from_;  // the last header's sender, for messages
    const mailbox::ReplyHeaders* headers_ = nullptr;  // the last header's message (Internet mail)
    const mailbox::ReplyHeaders* pilotheaders_ = nullptr;  // headers_ and from_ at the pilot's last AK
    std::string pilotfrom_;
    std::string lastid_;
    bool workfileok_ = false;  // the work file was written in this scan
    std::optional<platform::ScratchFile> work_;
    // The listing pass's lines, opened at the first and written out in
    // pieces, as the check run's are.
    platform::AppendFile list_{ctx_.files.listfile, platform::Links::refuse, names_};
    AkData scratch_;           // an AK read only for its number
    // Last, so that it is flushed (when the run stops on an error) while
    // the rest of the scan is still there.
    platform::SaveBatch saves_;
};

}  // namespace

std::vector<std::string> savefolders(const Settings& set) {
    // The name part of a saved AK never holds a separator, so every AK goes
    // where the download directory's prefix ends.
    std::vector<std::string> folders{folderof(set.maildir + "X")};
    if (set.piloton && !set.pilotfile.empty()) folders.push_back(folderof(pilottarget(set, set.pilotfile)));
    return folders;
}

platform::Expected<ExtractResult> extract_mail(RunContext& ctx, const std::string& mailfile,
                                               const SelectionMasks& masks, int returncheck) {
    const platform::HostNames& names = ctx.con.names();
    const platform::FileKind kind = platform::filekind(ctx.files.listfile, names);
    if (kind == platform::FileKind::regular || kind == platform::FileKind::link) {
        const platform::Expected<platform::Done> removed = platform::removefile(ctx.files.listfile, names);
        if (!removed) {
            ctx.con.fileerror(removed.failure(), _("the old file could not be deleted, so the new lines go after its own"));
        }
    }
    // The caller says why a mail file cannot be read.
    const platform::Expected<const MailStore*> mail = mailtext(ctx, mailfile);
    if (!mail) return mail.failure();
    ctx.watcher().mailscan(listingpass(masks)       ? MailPass::listing
                           : ctx.set.runmode == RunMode::download ? MailPass::download
                                                  : MailPass::selection,
                           mailfile);
    const bool download = !listingpass(masks) && ctx.set.runmode == RunMode::download;
    return MailScan(ctx, mailfile, **mail, masks, returncheck, download).run();
}

}  // namespace tavro
