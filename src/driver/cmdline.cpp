#include "driver/cmdline.h"

#include <cstring>
#include <utility>

#include "akdata/akfile.h"
#include "driver/longoptions.h"
#include "mail/mailkind.h"
#include "mail/mailstore.h"
#include "platform/env.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/textreader.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/regularfile.h"
#include "rules/deffile.h"
#include "rules/defhelp.h"
#include "rules/typecodes.h"
#include "text/cformat.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// What the arguments showed beyond the settings, for the warnings after them.
struct ArgumentNotes {
    int patterns = 0;  // AK file patterns given; only the last is used
    // Plain arguments taken for the mail file because they could not be
    // opened, with the reason.
    std::vector<platform::Failure> unopened;
};

// An option begins with "-" or "/". Where "/" begins a path, an argument
// that holds a second "/" or names something that is there is a path, so
// that /S2, /CHK or /MMAIL.TXT stay options and /home/taro/CUP.DEF is none.
bool isoption(const std::string& arg, const platform::HostNames& names) {
    if (arg.empty() || (arg[0] != '-' && arg[0] != '/')) return false;
    if (arg[0] == '-' || platform::buildsystem() == platform::System::windows) return true;
    return arg.find('/', 1) == std::string::npos && platform::filekind(arg, names) == platform::FileKind::none;
}

// The argument after `i`, used up, when there is one that is no option.
bool takenext(std::vector<std::string>& args, std::size_t& i, std::string& into, const platform::HostNames& names) {
    if (i + 1 < args.size() && !isoption(args[i + 1], names)) {
        into = pathtext(args[++i]);
        return true;
    }
    return false;
}

// What an unknown option is on standard error, the long option it most
// likely meant beside it.
void unknownoption(RunContext& ctx, const std::string& typed) {
    std::string_view word = typed;
    while (!word.empty() && (word[0] == '-' || word[0] == '/')) word.remove_prefix(1);
    word = word.substr(0, word.find('='));
    if (const std::optional<std::string_view> meant = nearestlongoption(word)) {
        ctx.con.reason(text::cformat(_("%s: no such option; did you mean --%s?"), typed.c_str(), std::string(*meant).c_str()));
    } else {
        ctx.con.reason(text::cformat(_("%s: no such option (tavro --help lists them)"), typed.c_str()));
    }
}

// -C: full-width type letters, then "+" (required of the first weapon),
// "-" (banned for the first weapon) or anything else (banned types).
void typeoption(Settings& set, const std::string& letters) {
    set.typework = kNoTypes;
    std::size_t i = 0;
    for (; i < letters.size() && text::isleadbyte(static_cast<unsigned char>(letters[i])); i += 2) {
        typebit(set.typework, typecode(letters, i));
    }
    char after = i < letters.size() ? letters[i] : '\0';
    if (after == '+') {
        set.firstneedon = true;
        storeset(set.typework, set.firstneed1, set.firstneed2);
    } else if (after == '-') {
        set.firstbanon = true;
        storeset(set.typework, set.firstban1, set.firstban2);
    } else {
        set.bantypeon = true;
        storeset(set.typework, set.bantype1, set.bantype2);
    }
}

void option(RunContext& ctx, std::vector<std::string>& args, std::size_t& i) {
    Settings& set = ctx.set;
    const platform::HostNames& names = ctx.con.names();
    std::string& arg = args[i];
    const std::string typed = arg;
    // Upper-cased in place from the second byte on, trail bytes included:
    // the stored option texts keep this form. The names that options carry
    // (a pilot, a folder, a file) keep their double-byte characters whole,
    // or a name such as ナギ (whose trail byte 0x69 is "i") or 武装データ
    // (whose "デ" ends in 0x66, "f") would turn into another.
    const std::string opt = text::upperbytes(std::string_view(typed).substr(1));
    arg = typed.substr(0, 1) + opt;
    auto rest = [&](std::size_t word) { return std::string_view(opt).substr(word); };
    auto name = [&](std::size_t word) {
        const std::string whole = text::upperchars(std::string_view(typed).substr(1));
        arg = typed.substr(0, 1) + whole;
        return whole.substr(word);
    };

    if (opt == "CHK") {
        set.chk = true;
    } else if (opt.starts_with("MAX")) {
        set.max = static_cast<uint32_t>(text::readnumber(rest(3)));
    } else if (opt.starts_with("MIN")) {
        set.min = static_cast<uint32_t>(text::readnumber(rest(3)));
    } else if (opt.starts_with("WINMAX")) {
        set.winmax = static_cast<uint16_t>(text::low16(text::readnumber(rest(6))));
    } else if (opt.starts_with("WINMIN")) {
        set.winmin = static_cast<uint16_t>(text::low16(text::readnumber(rest(6))));
    } else if (opt.starts_with("PILOT")) {
        set.pilotname = fieldtext(name(5));
        set.piloton = true;
        takenext(args, i, set.pilotfile, names);
    } else if (opt.starts_with("MTL")) {
        set.mtlkeep = true;
    } else if (opt.starts_with("RANGE")) {
        set.rangeon = true;
        set.range = static_cast<uint16_t>(text::low16(text::readnumber(rest(5))));
        if (set.range == 0) set.range = 9;
    } else if (opt.starts_with("S")) {
        // The code of the next byte (the terminating zero when there is
        // none) minus that of "0", as one byte.
        char digit = opt.size() > 1 ? opt[1] : '\0';
        set.sortmode = static_cast<SortMode>(static_cast<uint8_t>(digit - '0'));
    } else if (opt.starts_with("C")) {
        typeoption(set, opt.substr(1));
    } else if (opt.starts_with("Q")) {
        set.overwrite = (opt.size() > 1 && opt[1] == 'Y') ? Overwrite::yes : Overwrite::no;
    } else if (opt.starts_with("W")) {
        set.wepdirset = true;
        set.wepdir = pathtext(name(1));
        set.wepmode = set.wepdir.empty() ? WepMode::off : WepMode::inuse;
    } else if (opt.starts_with("M")) {
        set.mailcmd = true;
        set.runmode = RunMode::download;
        set.mailfile = pathtext(name(1));
        takenext(args, i, set.maildir, names);
    } else if (opt.starts_with("N")) {
        set.mailcmd = true;
        set.numbered = true;
        set.runmode = RunMode::numbered;
        set.mailfile = pathtext(name(1));
        // Written apart from its option ("-N mail.txt"), the next argument is
        // the mail file itself.
        takenext(args, i, set.mailfile.empty() ? set.mailfile : set.maildir, names);
    } else if (opt.starts_with("L")) {
        set.logcmd = true;
        set.logon = true;
        set.logfile = pathtext(name(1));
    } else if (opt.starts_with("?")) {
        defhelp(ctx.con);
        platform::exitprogram(platform::kShown);
    } else {
        ctx.con.printf("Option Error !! :%s\n", arg.c_str());
        unknownoption(ctx, typed);
        platform::exitprogram(platform::kFailed);
    }
}

void plainargument(RunContext& ctx, std::vector<std::string>& args, std::size_t& i, ArgumentNotes& notes) {
    std::string& arg = args[i];
    if (arg.size() >= 3) {
        std::size_t tail = arg.size() - 3;
        arg = arg.substr(0, tail) + text::upperbytes(std::string_view(arg).substr(tail));
        if (arg.compare(tail, 2, "DA") == 0) {
            ctx.akpattern = pathtext(arg);
            ++notes.patterns;
            return;
        }
    }
    // Internet mail is no definition file, and is not read as one (a mailbox
    // in UTF-8 would be converted, or refused, for nothing).
    const platform::Expected<int16_t> def =
        internetmail(arg, ctx.con.names()) ? platform::Expected<int16_t>(1) : readdef(ctx.set, arg, ctx.con);
    if (def && *def == 0) {
        ctx.watcher().definitionfile(arg);
        return;
    }
    // Not a definition file (or not to be opened at all): a mail file.
    ctx.set.mailfile = pathtext(arg);
    if (!def) {
        // One that opens was refused for its contents, with an error that
        // its reading as the mail would only repeat.
        if (def.failure().why != platform::kNoFailure) {
            notes.unopened.push_back(def.failure());
        } else {
            refusedmail(ctx, ctx.set.mailfile);
        }
    }
    ctx.set.runmode = RunMode::prompted;
    takenext(args, i, ctx.set.maildir, ctx.con.names());
}

void checklimits(RunContext& ctx) {
    const Settings& set = ctx.set;
    if (set.max < set.min || set.weightmax < set.weightmin || set.expmax < set.expmin) {
        ctx.con.write("定義ファイルの内容がおかしいです。\n");
        if (set.max < set.min) ctx.con.reason(text::cformat(_("MAX %u is below MIN %u"), set.max, set.min));
        if (set.weightmax < set.weightmin) {
            ctx.con.reason(text::cformat(_("WEIGHTMAX %u is below WEIGHTMIN %u"), set.weightmax, set.weightmin));
        }
        if (set.expmax < set.expmin) ctx.con.reason(text::cformat(_("EXPMAX %u is below EXPMIN %u"), set.expmax, set.expmin));
        platform::exitprogram(platform::kStopped);
    }
}

// A mail file that is not where it was named is looked for in the mail
// directory of the game, named by the seventh line of QZ46.DTF. True when it
// was found there. A Maildir folder is a mail file too.
bool findmailfile(Settings& set, const platform::HostNames& names) {
    // Only whether it opens: the mail is read once, by the extraction.
    auto found = [&] { return platform::canread(set.mailfile, names) || ismaildir(set.mailfile, names); };
    if (found()) return false;
    auto dtf = platform::TextReader::open(text::withbackslash(platform::getenvpath("QZ46", names)) + "QZ46.DTF", names);
    if (!dtf) return false;
    for (int line = 0; line < 6; ++line) dtf->gets(256);
    readfield(*dtf, 10);
    std::string maildirectory = readfield(*dtf, 30).value_or("");
    set.mailfile = pathtext(maildirectory + set.mailfile);
    return found();
}

// The shell expands an unquoted pattern into the names it matches, and of
// those only the last is used; a definition file whose name was mistyped
// becomes the mail file. Neither is an error, and both must be seen.
void warnabout(RunContext& ctx, const ArgumentNotes& notes, const std::string& foundmail) {
    if (notes.patterns > 1) {
        ctx.con.warn(text::cformat(_("%d AK file patterns on the command line; only the last, %s, is used "
                                   "(a pattern the shell expanded? quote it: '*.DAT')"),
                                   notes.patterns, ctx.akpattern.c_str()));
    }
    for (const platform::Failure& unopened : notes.unopened) {
        if (unopened.file == foundmail) continue;  // found in the game's mail directory
        ctx.con.warn(text::cformat(_("%s: taken for a mail file, as it cannot be opened: %s"), unopened.file.c_str(),
                                   platform::failuretext(unopened.why).c_str()));
    }
}

}  // namespace

void readargs(RunContext& ctx, std::vector<std::string>& args) {
    ArgumentNotes notes;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (isoption(args[i], ctx.con.names())) {
            option(ctx, args, i);
        } else {
            plainargument(ctx, args, i, notes);
        }
    }
    checklimits(ctx);
    const std::string named = ctx.set.mailfile;
    warnabout(ctx, notes, findmailfile(ctx.set, ctx.con.names()) ? named : std::string());
}

void completewepdir(Settings& set, const platform::HostNames& names) {
    for (const char* name : {"JV_DAT", "JVF", "JV46"}) {
        if (!set.wepdir.empty() || set.wepmode == WepMode::off) break;
        set.wepdir = pathtext(platform::getenvpath(name, names));
    }
    if (!set.wepdir.empty() && set.wepmode != WepMode::off) {
        set.wepdirset = true;
        set.wepmode = WepMode::inuse;
    }
}

}  // namespace tavro
