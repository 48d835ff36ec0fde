#include "driver/checkrun.h"

#include <array>

#include "akdata/akfile.h"
#include "catalog/checks.h"
#include "driver/akfiles.h"
#include "driver/cmdline.h"
#include "driver/usage.h"
#include "listing/listline.h"
#include "listing/sortlist.h"
#include "mail/extract.h"
#include "platform/appendfile.h"
#include "platform/dirsearch.h"
#include "platform/env.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/readahead.h"
#include "platform/pathsplit.h"
#include "rules/rulecheck.h"
#include "text/sjis.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

void nameworkfiles(RunContext& ctx) {
    ctx.files.listfile = "_TAVRO.LST";
    ctx.files.errfile = "_TAVRO.ERR";
    ctx.files.workfile = text::withbackslash(platform::getenv("TEMP")) + "_TAVRO.$$$";
}

// A mail file goes through the extraction first; prompted and numbered
// extraction list the AKs, let the user choose, and extract again.
void readmail(RunContext& ctx) {
    const Settings& set = ctx.set;
    constexpr SelectionMasks none{0, 0, 0, 0};
    constexpr SelectionMasks all{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    int returncheck = set.runmode == 1 ? 0 : 1;
    if (extract_mail(ctx, set.mailfile, set.runmode == 2 ? all : none, returncheck) == -1) {
        ctx.con.printf("ファイル読み込み失敗。:%s\n", set.mailfile.c_str());
        platform::exitprogram(-1);
    }
    if (set.runmode == 2) return;
    SelectionMasks chosen{0, 0, 0, 0};
    if (select_aks(ctx, chosen) == 0 && chosen != none) {
        extract_mail(ctx, set.mailfile, chosen, returncheck);
    }
}

// The catalogue, weapon and rule checks, each whatever the others found.
bool checkak(RunContext& ctx, int number) {
    using Check = int (*)(RunContext&, int);
    static constexpr std::array<Check, 11> checks{
        check_comp,  check_md,  check_armer, check_engin,  check_esc,  check_mf,
        check_mover, check_sen, check_turbo, check_wepon, check_rule,
    };
    bool finding = false;
    for (Check check : checks) {
        if (check(ctx, number) != 0) finding = true;
    }
    return finding;
}

// The first eight bytes of the ID become the file's base name; a shorter
// base name leaves zero bytes behind it, which end the ID there.
void replaceid(std::string& id, const std::string& base) {
    if (base.size() < 8) {
        id = base;
    } else {
        id = base.substr(0, 8) + (id.size() > 8 ? id.substr(8) : std::string());
    }
}

void writelistline(RunContext& ctx, platform::AppendFile& list, int number,
                   const std::optional<platform::DosStamp>& stamp) {
    AkData& ak = ctx.ak;
    std::string line = ctx.set.sortmode == 0
                           ? listline(number, ak.id, ak.name, ak.pilot, ak.note, ak.parentext)
                           : sortedline(number, stamp, ak.id, ak.name, ak.pilot, ak.note2, ak.value);
    line += '\n';
    if (!list.append(line)) platform::exitprogram(-1);
}

unsigned readthreads(RunContext& ctx) {
    const platform::ReadThreads threads = platform::readthreads();
    if (threads.invalid) {
        ctx.con.warn("TAVRO_THREADS is not a number from 1 on; reading with " + std::to_string(threads.count) +
                     " threads");
    }
    return threads.count;
}

struct Walk {
    int counter = 0;  // AKs read
    bool anyfinding = false;
};

// Every file that matches the pattern, in the directory search's order; the
// files are read ahead, but each is dealt with here, one after the other.
Walk walkfiles(RunContext& ctx, const std::string& dir) {
    const Settings& set = ctx.set;
    Walk walk;
    const platform::FoundFiles found = platform::findfiles(ctx.akpattern);
    AkFiles akfiles(found, dir, set.numbered, set.sortmode != 0, readthreads(ctx));
    platform::AppendFile list(ctx.files.listfile);
    for (std::size_t i = 0; i < found.size(); ++i) {
        FoundAk& file = akfiles.take(i);
        if (file.taken) {
            ctx.sumweight = 0;
            ctx.sumprice = 0;
            if (readakresult(file.result, file.ak, file.path, ctx.con) == 0) {
                // A copy into the record the checks see costs less than a
                // swap: each text keeps the room it has.
                ctx.ak = file.ak;
                replaceid(ctx.ak.id, file.base);
                bool finding = set.runmode == 0 && set.wepmode == 1 && checkak(ctx, walk.counter);
                if (finding) {
                    walk.anyfinding = true;
                } else {
                    writelistline(ctx, list, walk.counter, file.stamp);
                }
                ++walk.counter;
            }
        }
        ctx.con.write(".");
    }
    if (!list.flush()) platform::exitprogram(-1);
    return walk;
}

void sortlistfile(RunContext& ctx) {
    struct Key {
        std::size_t column, width;
    };
    static constexpr std::array<Key, 4> keys{{{0, 0}, {65, 8}, {71, 6}, {3, 8}}};
    uint8_t mode = ctx.set.sortmode;
    if (mode >= 1 && mode <= 3) {
        sortlist(ctx.con, ctx.files.listfile, keys[mode].column, keys[mode].width, mode);
    }
}

}  // namespace

int checkrun(RunContext& ctx) {
    Settings& set = ctx.set;
    nameworkfiles(ctx);
    if (platform::fileexists(ctx.files.errfile)) platform::removefile(ctx.files.errfile);
    completewepdir(set);

    if (set.runmode != 0) readmail(ctx);
    if (set.chk) weplist(ctx);
    if (set.wepmode == 1 && set.wepver.empty()) readwepver(ctx);

    // The found names are opened from the directory the search read: the
    // pattern up to its last separator ("/" as well as "\\"). A drive with no
    // directory leaves none, so the names open in the current directory.
    const platform::PathParts parts = platform::splitpath(ctx.akpattern);
    const std::string dir = parts.dir.empty() ? std::string() : parts.drive + parts.dir;
    if (platform::fileexists(ctx.files.listfile)) platform::removefile(ctx.files.listfile);

    const Walk walk = walkfiles(ctx, dir);
    const int counter = walk.counter;
    const bool anyfinding = walk.anyfinding;

    sortlistfile(ctx);

    if (counter == 0 && set.runmode == 0 && !set.chk) {
        showusage(ctx.con);
        return 256;
    }
    if (anyfinding) {
        ctx.con.printf("異常が発見されました。異常内容の詳細は %s です。\n", ctx.files.errfile.c_str());
    } else if (set.runmode != 0) {
        ctx.con.write("\nメールの読み込みを終了しました。\n");
    } else if (counter != 0) {
        ctx.con.write("\nデータに異常はありません。\n");
    } else {
        ctx.con.write("\n当該データがありません。\n");
    }
    return 0;
}

}  // namespace tavro
