#include "driver/program.h"

#include "driver/checkrun.h"
#include "driver/cmdline.h"
#include "run/run_context.h"
#include "driver/usage.h"
#include "platform/exit.h"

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
    con.flush();
    // A run that ended as if all went well but could not do something it
    // reports as done says so in its status (the error said what).
    if (platform::shellstatus(status) == 0 && con.failed()) status = 1;
    return status;
}

}  // namespace tavro
