#include "driver/program.h"

#include <ctime>

#include "driver/checkrun.h"
#include "driver/cmdline.h"
#include "driver/reportoption.h"
#include "driver/usage.h"
#include "platform/exit.h"
#include "report/recorder.h"
#include "run/run_context.h"

namespace tavro {

namespace {

void writereports(platform::Console& con, const std::vector<ReportRequest>& requests, const report::Recorder& recorder,
                  const report::RunFacts& facts) {
    for (const ReportRequest& r : requests) {
        const int err = report::writereport(r.path, r.format, recorder, facts);
        if (err > 0) con.fileerror(r.path, err);
        if (err < 0) con.error(r.path + ": the report could not be made");
    }
}

}  // namespace

int runprogram(platform::Console& con, std::vector<std::string> args) {
    RunContext ctx(con);
    report::RunFacts facts;
    facts.started = std::time(nullptr);
    std::vector<ReportRequest> reports;
    if (!takereports(args, con, reports)) return 1;
    facts.args = args;  // as typed: the command line upper-cases its options in place

    // The recorder counts for the summary line; it keeps the AKs only for a
    // report.
    report::Recorder recorder(!reports.empty());
    ctx.observer = &recorder;
    int status = 0;
    try {
        if (args.empty()) {
            showusage(con);
            platform::exitprogram(256);
        }
        readargs(ctx, args);
        status = checkrun(ctx);
        facts.completed = status == 0;
    } catch (const platform::ProgramExit& e) {
        status = e.status;
    }
    con.flush();
    recorder.finish(ctx.set.sortmode);
    if (facts.completed) con.warn(report::summaryline(recorder.tally(), ctx.files.errfile));
    // A run that ended as if all went well but could not do something it
    // reports as done says so in its status (the error said what).
    if (platform::shellstatus(status) == 0 && con.failed()) status = 1;
    if (!reports.empty()) {
        facts.set = &ctx.set;
        facts.akpattern = ctx.akpattern;
        facts.files = ctx.files;
        facts.status = platform::shellstatus(status);
        writereports(con, reports, recorder, facts);
        if (platform::shellstatus(status) == 0 && con.failed()) status = 1;
    }
    return status;
}

}  // namespace tavro
