#include "mail/extract.h"

#include <array>
#include <cerrno>
#include <vector>

#include "akdata/akfile.h"
#include "akdata/akstart.h"
#include "akdata/narrow.h"
#include "listing/listline.h"
#include "mail/akname.h"
#include "mail/header.h"
#include "mail/mailchecks.h"
#include "mail/maillines.h"
#include "mail/mailstore.h"
#include "mail/repair.h"
#include "mail/reserved.h"
#include "mail/savedfile.h"
#include "mail/workfile.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/pathsplit.h"
#include "platform/regularfile.h"
#include "platform/savebatch.h"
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

class MailScan {
public:
    MailScan(RunContext& ctx, const std::string& mailfile, std::string_view mail, const SelectionMasks& masks,
             int returncheck)
        : ctx_(ctx), set_(ctx.set), mailfile_(mailfile), lines_(mail), masks_(masks), returncheck_(returncheck == 1) {}

    int run() {
        const int r = scan();
        // What the scan saved is in place before the run goes on, also when
        // it stops here.
        saves_.flush();
        if (r < 0 || !set_.piloton) return r;
        return savepilotak();
    }

private:
    int scan() {
        while (std::optional<std::string_view> line = lines_.next()) {
            if (!set_.numbered) {
                if (std::optional<HeaderForm> form = matchheader(*line)) {
                    takeheader(*line, *form);
                    continue;
                }
            }
            if (isakstart(*line)) {
                if (int r = takeak(*line); r < 0) return r;
                // Whatever became of the AK, the next one needs its own header.
                dateknown_ = false;
                returned_ = false;
                continue;
            }
            if (line->empty() || (*line)[0] == '\x1B') break;
        }
        return 0;
    }

    void takeheader(std::string_view line, const HeaderForm& form) {
        date_ = readmaildate(line, form.datecolumn);
        dateknown_ = true;
        anydate_ = true;
        std::string text(line);
        for (int k = 0; k < form.textline; ++k) text = lines_.next().value_or(std::string_view{});
        text = text.substr(0, kHeaderText);
        if (returncheck_ && hasreturnedmark(text, form.textcolumn)) returned_ = true;
        sender_ = sendertext(text, form.textcolumn);
        ctx_.watcher().mail(sender_, text::cformat("%04d-%02d-%02d %02d:%02d", 1980 + date_.year, date_.month,
                                                   date_.day, date_.hour, date_.minute), {});
    }

    // A repaired line goes to the slot the counter gives after the repair:
    // a break that the repair inserted keeps its line in this slot's text.
    void store(Slots& slots, std::string_view line) {
        std::string repaired = repair_line(line, lines_, counter_);
        if (counter_ < kSlots) slots[counter_] = std::move(repaired);
        counter_ = static_cast<uint16_t>(counter_ + 1);
    }

    // One AK from its start line on; kWriteFailed when the extraction must
    // stop.
    int takeak(std::string_view startline) {
        Slots header{};
        header[0] = startline;
        counter_ = 1;
        for (int lineno = 2; lineno <= 5; ++lineno) {
            std::optional<std::string_view> line = lines_.next();
            if (!line || !startlineok(lineno, *line)) return 0;
            store(header, *line);
        }
        const std::string id = shortid(quotedtext(header[2]));
        const std::string pilot = quotedtext(header[4]);
        ctx_.con.write(".");
        if (set_.piloton && pilot != set_.pilotname) return 0;
        // Of the filtered pilot's AKs only the last one counts.
        if (set_.piloton && !lastid_.empty()) passover(AkFate::superseded, -1, {}, lastid_, pilot);

        // The lines of a line break inserted into one of the first five stay
        // counted, so that they are written with the rest.
        buffer_ = std::move(header);
        lastid_ = id;
        while (std::optional<std::string_view> line = lines_.next()) {
            if (!isdataline(*line)) break;
            store(buffer_, *line);
        }

        bool complete = counter_ == kAkLines || text::isasciidigit(buffer_[kAkLines].empty() ? '\0' : buffer_[kAkLines][0]);
        if (!complete) {
            ctx_.con.printf("\n%s:%d:機体データに異常が確認されました。\n", id.c_str(), static_cast<int>(counter_));
            if (!set_.piloton) passover(AkFate::incomplete, -1, {}, id, pilot);
            return 0;
        }
        if (set_.piloton) return 0;  // the pilot's last AK is saved after the scan
        return dealwith(id, pilot);
    }

    std::string aktext() const {
        std::string text;
        for (std::size_t k = 0; k < kAkLines; ++k) text += buffer_[k];
        return text;
    }

    bool newer(const std::string& target) const {
        return !platform::isregularfile(target, names_) || !dateknown_ || stamp_newer(target, date_, names_) == 1;
    }

    // An AK the run takes up and settles at once.
    void passover(AkFate fate, int number, std::string_view target, std::string_view id, std::string_view pilot,
                  const AkData* record = nullptr) {
        ctx_.watcher().akbegin({AkOrigin::mail, number, target, id, pilot, record});
        ctx_.watcher().akend(fate);
    }

    const MailDate* stamp() const { return anydate_ ? &date_ : nullptr; }

    // A saved AK never takes the place of a file the run reads, nor does
    // the backup of the file it replaces: refused with a message.
    bool runfilename(const std::string& target) {
        std::vector<std::string> names{target};
        if (platform::filekind(target, names_) == platform::FileKind::regular) names.push_back(backupname(target));
        for (const std::string& name : names) {
            if (std::optional<std::string> what = runfile(ctx_, mailfile_, name, names_)) {
                ctx_.con.error(name + ": " + *what + " of this run; the AK was not saved over it");
                return true;
            }
        }
        return false;
    }

    // The words after the reason of a save that failed.
    static std::string notsaved(const SaveFailure& failure, const std::string& target) {
        return failure.file == target ? std::string("the AK was not saved") : "the AK was not saved as " + target;
    }

    // The chosen AK in the work file saved as `target`, after its backup;
    // a save that cannot be made says why, and the target stays as it was.
    // The files take their places with the scan's other saves; one that
    // fails then says why and takes back what this said. True when saved.
    bool save(const std::string& target, const std::string& workfile) {
        if (runfilename(target)) return false;
        SaveFailure failure;
        std::vector<platform::SaveBatch::File> files;
        // A file that could not be replaced keeps its own stamp, so that the
        // next extraction still finds it older than the mail.
        if (prepare_replacement(target, workfile, names_, stamp(), files, &failure) != 0) {
            platform::fileerror(ctx_.con, failure.file, failure.why, notsaved(failure, target));
            return false;
        }
        saves_.add(std::move(files), [this, target](const std::string& file, int why) {
            platform::fileerror(ctx_.con, file, why, notsaved(SaveFailure{file, why}, target));
            ctx_.watcher().notsaved(target);
        });
        return true;
    }

    int dealwith(const std::string& id, const std::string& pilot) {
        const std::string target = set_.maildir +
                                   (set_.numbered ? text::cformat("QZAK_%02d", number_)
                                                  : visiblename(filenamepart(set_.maildir, id))) +
                                   ".DAT";
        // A file the scan is about to put in place is looked at as it will
        // be: an AK sent twice finds its first save, and backs it up.
        saves_.flush(target);
        saves_.flush(backupname(target));
        if (returned_ || !newer(target)) {
            passover(returned_ ? AkFate::returned : AkFate::notnewer, number_ - 1, target, id, pilot);
            ++number_;
            return 0;
        }
        int why = 0;
        AkData* read = &scratch_;
        if (listingpass(masks_) || chosen(masks_, number_) || !workfileok_ || !readsasak()) {
            const std::string& workfile = ctx_.files.workfile;
            if (!writework(&why)) {
                ctx_.con.printf("\nファイルの書き込みに失敗しました。 :%s\n", workfile.c_str());
                platform::fileerror(ctx_.con, workfile, why);
                return kWriteFailed;
            }
            workfileok_ = true;
            read = &ctx_.ak;
            if (readak(*read, work_->path(), ctx_.con, AkSource::workfile) == -1) {
                passover(AkFate::notread, -1, target, id, pilot);
                return 0;
            }
        }
        AkData& ak = *read;
        if (listingpass(masks_)) {
            const std::string line = listline(number_ - 1, set_.numbered ? std::string(" ") : ak.id, ak.name,
                                              ak.pilot, ak.note, ak.parentext);
            std::string entry = set_.numbered ? line + "\n" : line + ":" + sender_ + "\n";
            if (!platform::appendtext(ctx_.files.listfile, entry, platform::Links::refuse, names_, &why)) {
                platform::fileerror(ctx_.con, ctx_.files.listfile, why);
                return kWriteFailed;
            }
            passover(AkFate::listed, number_ - 1, target, ak.id, ak.pilot, &ak);
        } else if (chosen(masks_, number_)) {
            ctx_.watcher().akbegin({AkOrigin::mail, number_ - 1, target, ak.id, ak.pilot, &ak});
            ctx_.sumweight = 0;
            ctx_.sumprice = 0;
            const bool finding = checkmailak(ctx_, number_ - 1);
            const bool saved = !finding && save(target, work_->path());
            ctx_.watcher().akend(finding ? AkFate::refused : saved ? AkFate::saved : AkFate::notsaved);
        } else {
            passover(AkFate::notchosen, number_ - 1, target, ak.id, ak.pilot, &ak);
        }
        ++number_;
        return 0;
    }

    // The AK's text in the work file. The work file is the run's own, made at
    // the scan's first AK that needs it and written anew for each, removed
    // after the scan; its messages call it by its usual name. One whose name
    // another file has taken since is given up for a new one.
    bool writework(int* why) {
        if (work_ && work_->rewrite(aktext(), why)) return true;
        work_.reset();
        std::optional<platform::ScratchFile> made = newworkfile(ctx_, why);
        if (!made || !made->write(aktext(), why)) return false;
        work_.emplace(std::move(*made));
        return true;
    }

    // An AK that is neither listed nor chosen is only read, for its number
    // and what it is: once the work file has been written in this scan, it
    // is read from its text as the work file would give it back, into a
    // record of its own. Only one that does not read as an AK (which gives
    // no number, or ends the run) goes the whole way through the work file.
    bool readsasak() {
        return readakfile(scratch_, platform::TextReader::fromdos(aktext()), 0, AkSource::workfile).result ==
               AkRead::read;
    }

    // The last AK of the named pilot, after the scan: saved under the
    // pilot's file name, asking first when a file of that name is older.
    int savepilotak() {
        if (lastid_.empty()) {
            ctx_.con.write("\n対象データが存在しません。\n");
            // The read failure that the run reports next is this.
            ctx_.con.reason(text::cformat("no AK of the pilot %s in the mail", set_.pilotname.c_str()));
            return -1;
        }
        std::string& pilotfile = ctx_.set.pilotfile;
        if (pilotfile.empty()) pilotfile = visiblename(filenamepart({}, lastid_)) + ".DAT";
        const std::string target = pilottarget(set_, pilotfile);
        const std::string display = set_.pilotname.size() > 20 ? narrow(set_.pilotname) : set_.pilotname;
        auto arrow = [&] { ctx_.con.printf("%-20s  ===> %-20s", display.c_str(), target.c_str()); };
        ctx_.watcher().akbegin({AkOrigin::mail, -1, target, lastid_, set_.pilotname, nullptr});

        if (!platform::isregularfile(target, names_)) {
            ctx_.con.write("\n");
            arrow();
            return savepilot(target);
        }
        if (!newer(target)) {
            ctx_.con.printf("\n%-20s  ===> %-20s:最新のファイルが存在\n", display.c_str(), target.c_str());
            ctx_.watcher().akend(AkFate::notnewer);
            return 3;
        }
        int answer = 'N';
        if (set_.overwrite == 0) {
            ctx_.con.write("\nデータを上書きしますか？(Yes/No/Quit)\n");
            arrow();
            answer = ctx_.con.getkey();  // the end of input answers no
        } else if (set_.overwrite == 1) {
            arrow();
            answer = 'Y';
        }
        if (answer == 'q' || answer == 'Q') platform::exitprogram(0);
        ctx_.con.write("\n");
        if (answer != 'y' && answer != 'Y') {
            ctx_.watcher().akend(AkFate::notchosen);
            return 3;
        }
        return savepilot(target);
    }

    int savepilot(const std::string& target) {
        // The previous file is only given up once its backup is written,
        // and the new one takes its place whole, stamped.
        SaveFailure failure;
        const bool refused = runfilename(target);
        if (refused || backup_and_replace(target, {}, names_, nullptr, &failure) != 0 ||
            savetext(target, aktext(), names_, stamp(), &failure) != 0) {
            ctx_.con.printf("\nファイルの書き込みに失敗しました。:%s\n", target.c_str());
            if (!refused) platform::fileerror(ctx_.con, failure.file, failure.why, notsaved(failure, target));
            ctx_.watcher().akend(AkFate::notsaved);
            return kWriteFailed;
        }
        ctx_.con.write("Saved.\n");
        ctx_.watcher().akend(AkFate::saved);
        return 3;
    }

    RunContext& ctx_;
    const Settings& set_;
    const std::string& mailfile_;
    // The target folders' names are looked up in the run's snapshot of them.
    const platform::HostNames names_ = ctx_.con.names().withfolders(ctx_.folders);
    MailLines lines_;
    const SelectionMasks masks_;
    const bool returncheck_;

    uint16_t counter_ = 0;
    Slots buffer_{};
    int number_ = 1;
    MailDate date_{};
    bool dateknown_ = false;
    bool anydate_ = false;
    bool returned_ = false;
    std::string sender_;
    std::string lastid_;
    bool workfileok_ = false;  // the work file was written in this scan
    std::optional<platform::ScratchFile> work_;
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

int extract_mail(RunContext& ctx, const std::string& mailfile, const SelectionMasks& masks, int returncheck) {
    int why = 0;
    const platform::HostNames& names = ctx.con.names();
    const platform::FileKind kind = platform::filekind(ctx.files.listfile, names);
    if ((kind == platform::FileKind::regular || kind == platform::FileKind::link) &&
        !platform::removefile(ctx.files.listfile, names, &why)) {
        platform::fileerror(ctx.con, ctx.files.listfile, why,
                            "the old file could not be deleted, so the new lines go after its own");
    }
    // The caller says why a mail file cannot be read.
    const MailStore* mail = mailtext(ctx, mailfile);
    if (!mail) return -1;
    ctx.watcher().mailscan(listingpass(masks)       ? MailPass::listing
                           : ctx.set.runmode == 2 ? MailPass::download
                                                  : MailPass::selection,
                           mailfile);
    return MailScan(ctx, mailfile, mail->text, masks, returncheck).run();
}

}  // namespace tavro
