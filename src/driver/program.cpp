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
    return status;
}

}  // namespace tavro
