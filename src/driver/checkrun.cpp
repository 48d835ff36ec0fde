#include "driver/checkrun.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <shared_mutex>
#include <utility>

#include "akdata/akfile.h"
#include "checks/akchecks.h"
#include "checks/heldak.h"
#include "driver/akfiles.h"
#include "driver/cmdline.h"
#include "driver/usage.h"
#include "listing/listline.h"
#include "listing/sortlist.h"
#include "mail/extract.h"
#include "mail/mailkind.h"
#include "platform/appendfile.h"
#include "platform/dirsearch.h"
#include "platform/env.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "platform/interrupt.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/pathsplit.h"
#include "platform/readahead.h"
#include "platform/regularfile.h"
#include "platform/replacefile.h"
#include "text/cformat.h"
#include "text/sjis.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

void nameworkfiles(RunContext& ctx) {
    ctx.files.listfile = "_TAVRO.LST";
    ctx.files.errfile = "_TAVRO.ERR";
    ctx.files.workfile = text::withbackslash(platform::getenvpath("TEMP", ctx.con.names())) + "_TAVRO.$$$";
}

// The folders this run writes into, locked for its whole life: the current
// folder (list file and error report) and, with a mail file, the folders the
// AKs are saved in. A second run waits until the first has ended. What a
// run stopped at once left in a folder it held is removed then: no other
// run writes there while the lock is held.
void lockfolders(RunContext& ctx, platform::FolderLocks& locks) {
    std::vector<std::string> folders{""};
    if (ctx.set.runmode != RunMode::check) {
        for (const std::string& folder : savefolders(ctx.set)) folders.push_back(folder);
    }
    for (const std::string& folder : folders) locks.add(folder);
    std::vector<std::string> unlocked;
    auto shown = [](const std::string& folder) { return folder.empty() ? std::string(_("the current folder")) : folder; };
    locks.acquire(
        [&](const std::string& folder, const std::string& holder) {
            if (ctx.nowait) {
                ctx.con.error(holder.empty() ? text::cformat(_("another run of tavro works in %s; not waiting (--no-wait)"),
                                                             shown(folder).c_str())
                                             : text::cformat(_("another run of tavro (%s) works in %s; not waiting (--no-wait)"),
                                                             holder.c_str(), shown(folder).c_str()));
                platform::exitprogram(platform::kNotDone);
            }
            ctx.con.warn(holder.empty() ? text::cformat(_("another run of tavro works in %s; waiting until it ends"),
                                                        shown(folder).c_str())
                                        : text::cformat(_("another run of tavro (%s) works in %s; waiting until it ends"),
                                                        holder.c_str(), shown(folder).c_str()));
        },
        [&](const std::string& folder, int err) {
            // Nothing is left undone: the run goes on unguarded.
            ctx.con.warn(text::cformat(_("%s: %s; not locked against other runs"), shown(folder).c_str(),
                                       platform::failuretext(err).c_str()));
            unlocked.push_back(folder);
        });
    for (const std::string& folder : folders) {
        if (std::find(unlocked.begin(), unlocked.end(), folder) == unlocked.end()) {
            platform::ReplacementFile::sweep(folder, ctx.con.names());
        }
    }
}

// An old list file or error report that is still there when the new one
// starts: its lines would stay before the new ones.
// (Something else at the name, a directory, is left to the writes, which
// refuse it.)
void removeold(RunContext& ctx, const std::string& file) {
    const platform::FileKind kind = platform::filekind(file, ctx.con.names());
    if (kind != platform::FileKind::regular && kind != platform::FileKind::link) return;
    if (const platform::Expected<platform::Done> removed = platform::removefile(file, ctx.con.names()); !removed) {
        ctx.con.fileerror(removed.failure(), _("the old file could not be deleted, so the new lines go after its own"));
    }
}

// The list file is the run's while no other file is at its name (an old
// one that could not be deleted is not): a stop removes it half made.
void claimlist(RunContext& ctx, platform::Unfinished& list) {
    if (platform::filekind(ctx.files.listfile, ctx.con.names()) == platform::FileKind::none) {
        list = platform::Unfinished::ofdospath(ctx.files.listfile, ctx.con.names());
    }
}

// A mail file goes through the extraction first; prompted and numbered
// extraction list the AKs, let the user choose, and extract again.
void readmail(RunContext& ctx) {
    const Settings& set = ctx.set;
    constexpr SelectionMasks none{0, 0, 0, 0};
    constexpr SelectionMasks all{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    int returncheck = set.runmode == RunMode::prompted ? 0 : 1;
    const platform::Expected<ExtractResult> result =
        extract_mail(ctx, set.mailfile, set.runmode == RunMode::download ? all : none, returncheck);
    if (!result || *result == ExtractResult::unreadable) {
        ctx.con.printf("ファイル読み込み失敗。:%s\n", set.mailfile.c_str());
        // Nothing to add when the mail file was read (the extraction failed
        // otherwise and said so), its contents were refused with an error,
        // or it is a Maildir folder, which no file read could take.
        if (!result && result.failure().why != platform::kNoFailure && !ismaildir(set.mailfile, ctx.con.names())) {
            ctx.con.reason(result.failure());
        }
        platform::exitprogram(platform::kFailed);
    }
    // A file the extraction writes failed; it has said which, and the mail
    // is not to blame.
    if (*result == ExtractResult::writefailed) platform::exitprogram(platform::kFailed);
    if (set.runmode == RunMode::download) return;
    SelectionMasks chosen{0, 0, 0, 0};
    if (select_aks(ctx, chosen) && chosen != none) {
        extract_mail(ctx, set.mailfile, chosen, returncheck);
    }
}

// AKs can only be saved into a directory that is there. The download
// directory is a plain prefix of the saved files' names: its directory is
// what runs through its last separator.
void checkmaildir(RunContext& ctx) {
    const std::string& maildir = ctx.set.maildir;
    const platform::PathParts parts = platform::splitpath(maildir + "X");
    if (parts.dir.empty() || platform::isdirectory(parts.drive + parts.dir, ctx.con.names())) return;
    ctx.con.warn(text::cformat(_("the download directory %s does not exist: no AK can be saved there"), maildir.c_str()));
}

// A list file that cannot be opened ends the run at its first line; one
// whose lines cannot be written, where they are written out.
[[noreturn]] void listfailed(RunContext& ctx, const platform::AppendFile& list) {
    ctx.con.reason(list.why());
    platform::exitprogram(platform::kFailed);
}

void writelistline(RunContext& ctx, platform::AppendFile& list, AkData& ak, int number,
                   const std::optional<platform::DosStamp>& stamp) {
    std::string line = ctx.set.sortmode == SortMode::unsorted
                           ? listline(number, ak.id, ak.name, ak.pilot, ak.note, ak.parentext)
                           : sortedline(number, stamp, ak.id, ak.name, ak.pilot, ak.note2, ak.value);
    if (!list.append(line + '\n')) listfailed(ctx, list);
    ctx.watcher().listed(line);
}

unsigned readthreads(RunContext& ctx, bool checking) {
    const platform::ReadThreads threads =
        checking ? platform::readthreads(platform::kDefaultCheckThreads, platform::kLeastCheckThreads)
                 : platform::readthreads(platform::kDefaultReadThreads);
    if (threads.invalid) {
        ctx.con.warn(text::cformat(_("TAVRO_THREADS is not a number from 1 on; reading with %u threads"), threads.count));
    }
    return threads.count;
}

struct FileWalk {
    std::size_t found = 0;  // files that match the pattern
    int counter = 0;        // AKs read
    bool anyfinding = false;
    bool unreadable = false;  // the folder could not be read (to its end)
};

// Every file that matches the pattern, in the directory search's order; the
// files are read ahead, but each is dealt with here, one after the other.
FileWalk walkfiles(RunContext& ctx, const std::string& dir) {
    const Settings& set = ctx.set;
    FileWalk walk;
    const platform::FoundFiles found = platform::findfiles(ctx.akpattern, ctx.con.names());
    walk.found = found.size();
    const bool stamps = set.sortmode != SortMode::unsorted || !ctx.reportfiles.empty();
    const bool checked = set.runmode == RunMode::check && set.wepmode == WepMode::inuse;
    // The files are read, and their AKs checked, on the pool.
    std::optional<CheckThreads> checks;
    if (checked) checks.emplace(ctx);
    AkFiles akfiles(found, dir, set.numbered, stamps, ctx.con.names(), readthreads(ctx, checked),
                    checks ? &*checks : nullptr);
    platform::AppendFile list(ctx.files.listfile, platform::Links::refuse, ctx.con.names());
    for (std::size_t i = 0; i < found.size(); ++i) {
        FoundAk& file = akfiles.take(i);
        if (file.taken) {
            beginak(ctx);
            if (sayakread(file.read, file.record(), file.path, ctx.con) == 0) {
                // An AK checked on the pool is put out from held's record;
                // one to check here is copied into the record the checks
                // see (a copy costs less than a swap: each text keeps the
                // room it has). A record read into held's has its ID made
                // already.
                AkData* ak = &ctx.ak;
                if (checked && file.checked) {
                    ak = &file.held->record();
                } else if (file.inheld) {
                    ctx.ak = file.held->record();
                } else {
                    ctx.ak = file.ak;
                    replaceid(ctx.ak.id, file.base);
                }
                ctx.watcher().akbegin({AkOrigin::file, walk.counter, file.path, ak->id, ak->pilot, ak,
                                       file.stamp ? &*file.stamp : nullptr});
                bool finding = false;
                if (checked && file.checked) {
                    finding = file.held->putout(ctx, walk.counter);
                } else if (checked) {
                    // Kept from the checking threads while it may read an
                    // input into the run's stores.
                    std::unique_lock<std::shared_mutex> inorder;
                    if (checks) inorder = checks->inorder();
                    finding = checkak(ctx, walk.counter);
                }
                if (finding) {
                    walk.anyfinding = true;
                } else {
                    writelistline(ctx, list, *ak, walk.counter, file.stamp);
                }
                ctx.watcher().akend(finding ? AkFate::refused : checked ? AkFate::passed : AkFate::listed);
                ++walk.counter;
            } else {
                ctx.watcher().akbegin(
                    {AkOrigin::file, -1, file.path, {}, {}, nullptr, file.stamp ? &*file.stamp : nullptr});
                ctx.watcher().akend(AkFate::notread);
            }
        }
        ctx.con.write(".");
    }
    if (!list.flush()) listfailed(ctx, list);
    // A folder that could not be read, or not to its end, is no empty one:
    // the files read before the failure were checked, the rest never seen.
    if (found.failure() != 0) {
        ctx.con.fileerror({dir.empty() ? std::string(_("the current folder")) : dir, found.failure()},
                          _("the AK files in it could not all be looked for"));
        walk.unreadable = true;
    }
    return walk;
}

void sortlistfile(RunContext& ctx) {
    const SortMode mode = ctx.set.sortmode;
    if (const std::optional<SortKey> key = sortkey(mode)) {
        sortlist(ctx.con, ctx.files.listfile, key->column, key->width, mode);
    }
}

// Why a run found no AK to read, when no file matched its pattern: the
// usage screen that follows tells nothing of it.
void saynomatch(RunContext& ctx, const platform::PathParts& parts) {
    const std::string folder = parts.drive + parts.dir;
    if (!folder.empty() && !platform::isdirectory(folder, ctx.con.names())) {
        ctx.con.warn(text::cformat(_("%s: the folder %s does not exist"), ctx.akpattern.c_str(), folder.c_str()));
    } else {
        ctx.con.warn(text::cformat(_("%s: no file matches the pattern"), ctx.akpattern.c_str()));
    }
}

}  // namespace

int checkrun(RunContext& ctx) {
    Settings& set = ctx.set;
    nameworkfiles(ctx);
    platform::FolderLocks locks(ctx.con.names());
    lockfolders(ctx, locks);
    removeold(ctx, ctx.files.errfile);
    // The old list goes with the old report: a run that stops before it
    // writes its own list must not leave the last run's as if it were its own.
    removeold(ctx, ctx.files.listfile);
    completewepdir(set, ctx.con.names());

    // The list a mail's listing pass writes, and then the run's own list.
    platform::Unfinished unfinishedlist;
    claimlist(ctx, unfinishedlist);
    if (set.runmode != RunMode::check) {
        checkmaildir(ctx);
        readmail(ctx);
    }
    if (set.chk) weplist(ctx);
    if (set.wepmode == WepMode::inuse && set.wepver.empty()) readwepver(ctx);

    // The found names are opened from the directory the search read: the
    // pattern up to its last separator ("/" as well as "\\"). A drive with no
    // directory leaves none, so the names open in the current directory.
    const platform::PathParts parts = platform::splitpath(ctx.akpattern);
    const std::string dir = parts.dir.empty() ? std::string() : parts.drive + parts.dir;
    // Again after a mail file, whose listing pass wrote its list there.
    if (set.runmode != RunMode::check) removeold(ctx, ctx.files.listfile);
    claimlist(ctx, unfinishedlist);

    const FileWalk walk = walkfiles(ctx, dir);
    platform::givebackmemory();
    const int counter = walk.counter;
    const bool anyfinding = walk.anyfinding;

    sortlistfile(ctx);
    unfinishedlist.finished();

    if (counter == 0 && set.runmode == RunMode::check && !set.chk) {
        if (walk.found == 0 && !walk.unreadable) saynomatch(ctx, parts);
        showusage(ctx.con);
        // The run did nothing, and ends as the usage screen does.
        platform::exitprogram(platform::kShown);
    }
    if (anyfinding) {
        ctx.con.printf("異常が発見されました。異常内容の詳細は %s です。\n", ctx.files.errfile.c_str());
    } else if (set.runmode != RunMode::check) {
        ctx.con.write("\nメールの読み込みを終了しました。\n");
    } else if (counter != 0) {
        ctx.con.write("\nデータに異常はありません。\n");
        if (set.wepmode == WepMode::unsettled) {
            // Nothing named a weapon data directory, so nothing was checked.
            ctx.con.warn(_("no weapon data: the AKs were listed without any check; name the weapon data "
                         "directory with -W, a WEPON line of the definition file, or JV_DAT"));
        }
    } else {
        ctx.con.write("\n当該データがありません。\n");
    }
    return platform::kDone;
}

}  // namespace tavro
