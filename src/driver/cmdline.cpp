#include "driver/cmdline.h"

#include "akdata/akfile.h"
#include "platform/env.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "rules/deffile.h"
#include "rules/defhelp.h"
#include "rules/typecodes.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

bool isoption(const std::string& arg) { return !arg.empty() && (arg[0] == '-' || arg[0] == '/'); }

// The argument after `i`, used up, when there is one that is no option.
bool takenext(std::vector<std::string>& args, std::size_t& i, std::string& into) {
    if (i + 1 < args.size() && !isoption(args[i + 1])) {
        into = fieldtext(args[++i]);
        return true;
    }
    return false;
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
    std::string& arg = args[i];
    // Upper-cased in place from the second byte on, trail bytes included:
    // the stored option texts keep this form.
    arg = arg.substr(0, 1) + text::upperbytes(std::string_view(arg).substr(1));
    const std::string opt = arg.substr(1);
    auto rest = [&](std::size_t word) { return std::string_view(opt).substr(word); };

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
        set.pilotname = fieldtext(rest(5));
        set.piloton = true;
        takenext(args, i, set.pilotfile);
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
        set.sortmode = static_cast<uint8_t>(digit - '0');
    } else if (opt.starts_with("C")) {
        typeoption(set, opt.substr(1));
    } else if (opt.starts_with("Q")) {
        set.overwrite = (opt.size() > 1 && opt[1] == 'Y') ? 1 : 2;
    } else if (opt.starts_with("W")) {
        set.wepdirset = true;
        set.wepdir = fieldtext(rest(1));
        set.wepmode = set.wepdir.empty() ? -1 : 1;
    } else if (opt.starts_with("M")) {
        set.mailcmd = true;
        set.runmode = 2;
        set.mailfile = fieldtext(rest(1));
        takenext(args, i, set.maildir);
    } else if (opt.starts_with("N")) {
        set.mailcmd = true;
        set.numbered = true;
        set.runmode = 3;
        set.mailfile = fieldtext(rest(1));
        // Written apart from its option ("-N mail.txt"), the next argument is
        // the mail file itself.
        takenext(args, i, set.mailfile.empty() ? set.mailfile : set.maildir);
    } else if (opt.starts_with("L")) {
        set.logcmd = true;
        set.logon = true;
        set.logfile = fieldtext(rest(1));
    } else if (opt.starts_with("?")) {
        defhelp(ctx.con);
        platform::exitprogram(256);
    } else {
        ctx.con.printf("Option Error !! :%s\n", arg.c_str());
        platform::exitprogram(-1);
    }
}

void plainargument(RunContext& ctx, std::vector<std::string>& args, std::size_t& i) {
    std::string& arg = args[i];
    if (arg.size() >= 3) {
        std::size_t tail = arg.size() - 3;
        arg = arg.substr(0, tail) + text::upperbytes(std::string_view(arg).substr(tail));
        if (arg.compare(tail, 2, "DA") == 0) {
            ctx.akpattern = fieldtext(arg);
            return;
        }
    }
    if (readdef(ctx.set, arg, ctx.con) == 0) {
        ctx.watcher().definitionfile(arg);
        return;
    }
    // Not a definition file (or not to be opened at all): a mail file.
    ctx.set.mailfile = fieldtext(arg);
    ctx.set.runmode = 1;
    takenext(args, i, ctx.set.maildir);
}

void checklimits(RunContext& ctx) {
    const Settings& set = ctx.set;
    if (set.max < set.min || set.weightmax < set.weightmin || set.expmax < set.expmin) {
        ctx.con.write("定義ファイルの内容がおかしいです。\n");
        platform::exitprogram(256);
    }
}

// A mail file that is not where it was named is looked for in the mail
// directory of the game, named by the seventh line of QZ46.DTF.
void findmailfile(Settings& set) {
    if (platform::TextReader::open(set.mailfile)) return;
    auto dtf = platform::TextReader::open(text::withbackslash(platform::getenv("QZ46")) + "QZ46.DTF");
    if (!dtf) return;
    for (int line = 0; line < 6; ++line) dtf->gets(256);
    readfield(*dtf, 10);
    std::string maildirectory = readfield(*dtf, 30).value_or("");
    set.mailfile = fieldtext(maildirectory + set.mailfile);
}

}  // namespace

void readargs(RunContext& ctx, std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (isoption(args[i])) {
            option(ctx, args, i);
        } else {
            plainargument(ctx, args, i);
        }
    }
    checklimits(ctx);
    findmailfile(ctx.set);
}

void completewepdir(Settings& set) {
    for (const char* name : {"JV_DAT", "JVF", "JV46"}) {
        if (!set.wepdir.empty() || set.wepmode == -1) break;
        set.wepdir = fieldtext(platform::getenv(name));
    }
    if (!set.wepdir.empty() && set.wepmode != -1) {
        set.wepdirset = true;
        set.wepmode = 1;
    }
}

}  // namespace tavro
