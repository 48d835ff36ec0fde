#include "driver/program.h"

#include "driver/checkrun.h"
#include "driver/cmdline.h"
#include "driver/longoptions.h"
#include "run/run_context.h"
#include "driver/usage.h"
#include "platform/exit.h"
#include "platform/filefailure.h"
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
            con.warn(text::cformat("argument %zu holds a character that Shift-JIS cannot hold; it is taken as it is",
                                   i + 1));
        }
    }
}

}  // namespace

int runprogram(platform::Console& con, std::vector<std::string> args) {
    RunContext ctx(con);
    int status = 0;
    hostarguments(con, args);
    try {
        takelongoptions(ctx, args);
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
