#include "driver/program.h"

#include <ctime>
#include <optional>

#include "driver/checkerpage.h"
#include "driver/checkrun.h"
#include "driver/cmdline.h"
#include "driver/longoptions.h"
#include "driver/usage.h"
#include "mail/reserved.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
#include "platform/messages.h"
#include "report/recorder.h"
#include "replies/replies.h"
#include "report/writereport.h"
#include "run/observertee.h"
#include "run/run_context.h"
#include "text/cformat.h"
#include "text/utf8.h"

namespace tavro {

namespace {

// Arguments typed on a system whose names are UTF-8 are read as the program
// spells them. One without a Shift-JIS spelling keeps its bytes.
void hostarguments(platform::Console& con, std::vector<std::string>& args) {
    const platform::HostNames& names = con.names();
    if (!names.converts()) return;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (std::optional<std::string> dos = names.dos(args[i])) {
            args[i] = std::move(*dos);
        } else if (text::isutf8(args[i])) {
            con.warn(text::cformat(_("argument %zu holds a character that Shift-JIS cannot hold; it is taken as it is"),
                                   i + 1));
        }
    }
}

// A report never takes the place of a file the run reads or writes (the
// mail file named "mail.json", say): it is not put in place, as a save over
// such a file is not made.
void putreports(RunContext& ctx, report::Reports& reports) {
    std::vector<bool> refused;
    const std::string mailfile = ctx.set.runmode != RunMode::check ? ctx.set.mailfile : std::string();
    for (const std::string& file : ctx.reportfiles) {
        const std::optional<std::string> what = runfile(ctx, mailfile, file, ctx.con.names());
        if (what) ctx.con.error(text::cformat(_("%s: %s of this run; the report was not written over it"), file.c_str(), what->c_str()));
        refused.push_back(what.has_value());
    }
    const std::vector<platform::Expected<platform::Done>> results = reports.finish(refused);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::string& file = ctx.reportfiles[i];
        if (results[i]) continue;
        if (results[i].failure().op == report::ReportStream::kUnmade) {
            ctx.con.error(text::cformat(_("%s: the report could not be made"), file.c_str()));
        } else {
            ctx.con.fileerror(results[i].failure().as(file));
        }
    }
}

}  // namespace

int runprogram(platform::Console& con, std::vector<std::string> args) {
    RunContext ctx(con);
    report::RunFacts facts;
    facts.started = std::time(nullptr);
    // The recorder counts for the summary line; it keeps the AKs only for a
    // report.
    report::Recorder recorder;
    int status = 0;
    hostarguments(con, args);
    // The reports are written as the run goes.
    std::optional<report::Reports> reports;
    // The replies' collector follows the run beside the recorder (it keeps
    // only the AKs of the mail); they are written when asked for.
    replies::Collector collector;
    ObserverTee both(recorder, collector);
    ctx.observer = &both;
    replies::Request request;
    try {
        takelongoptions(ctx, args);
        request = replies::prepare(ctx);
        if (!request.dir.empty()) collector.keep();
        facts.args = args;  // as typed: the command line upper-cases its options in place
        facts.set = &ctx.set;
        if (!ctx.reportfiles.empty()) {
            std::vector<std::string> hostpaths;
            for (const std::string& file : ctx.reportfiles) hostpaths.push_back(con.names().host(file));
            reports.emplace(hostpaths, recorder, facts);
            recorder.keepentries(&*reports, &ctx.set.sortmode);
        }
        if (args.empty() && ctx.checkerpage.empty()) {
            showusage(con);
            platform::exitprogram(platform::kShown);
        }
        readargs(ctx, args);
        if (!ctx.checkerpage.empty()) {
            // The page is made instead of a run: nothing is checked here.
            return checkerpage(ctx, facts.args, recorder.definitionfiles());
        }
        status = checkrun(ctx);
        facts.completed = status == platform::kDone;
    } catch (const platform::ProgramExit& e) {
        status = e.status;
        facts.stopreason = con.lasterror();
    }
    // Findings that could not be written to the error report: the closing
    // message pointed to it all the same.
    if (ctx.files.errfailure) {
        con.fileerror(ctx.files.errfailure->as(ctx.files.errfile), _("findings could not be written to it"));
    }
    // What the players are told of their AKs is what the run did, also
    // when it stopped on the way.
    replies::writereplies(ctx, request, collector);
    con.flush();
    recorder.finish();
    if (facts.completed) con.warn(report::summaryline(recorder.tally(), ctx.files.errfile));
    // A run that ended as if all went well but could not do something it
    // reports as done says so in its status (the error said what).
    if (platform::shellstatus(status) == platform::kDone && con.failed()) status = platform::kNotDone;
    if (reports) {
        facts.akpattern = ctx.akpattern;
        facts.files = ctx.files;
        facts.status = platform::shellstatus(status);
        putreports(ctx, *reports);
        if (platform::shellstatus(status) == platform::kDone && con.failed()) status = platform::kNotDone;
    }
    return status;
}

}  // namespace tavro
