#include "driver/program.h"

#include "driver/checkrun.h"
#include "driver/cmdline.h"
#include "run/run_context.h"
#include "driver/usage.h"
#include "platform/exit.h"
#include "platform/filefailure.h"

namespace tavro {

int runprogram(platform::Console& con, std::vector<std::string> args) {
    RunContext ctx(con);
    int status = 0;
    try {
        if (args.empty()) {
            showusage(con);
            platform::exitprogram(256);
        }
        readargs(ctx, args);
        status = checkrun(ctx);
    } catch (const platform::ProgramExit& e) {
        status = e.status;
    }
    // Findings that could not be written to the error report: the closing
    // message pointed to it all the same.
    if (ctx.files.errfailure != 0) {
        platform::fileerror(con, ctx.files.errfile, ctx.files.errfailure, "findings could not be written to it");
    }
    con.flush();
    // A run that ended as if all went well but could not do something it
    // reports as done says so in its status (the error said what).
    if (platform::shellstatus(status) == 0 && con.failed()) status = 1;
    return status;
}

}  // namespace tavro
