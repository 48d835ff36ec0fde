/*
 * Builds the entry for one finding and appends it to the error report. The overload for a run
 * supplies the current AK, the report's name and the observer, unless ctx.held is set, which then
 * takes the finding instead.
 */
#include "listing/errorreport.h"

#include <cerrno>
#include <utility>

#include "listing/listline.h"
#include "platform/files.h"

namespace tavro {

platform::Expected<platform::Done> reportfinding(const std::string& errfile, int number, AkData& ak,
                                                 std::string_view detail, RunObserver* watch) {
    // The list line is only part of an entry that was written: a report that
    // cannot be opened leaves the record as it was.
    std::string parentext = ak.parentext;
    const std::string line = listline(number, ak.id, ak.name, ak.pilot, ak.note, parentext);
    std::string entry = line;
    entry += '\n';
    entry.append(detail);
    platform::Expected<platform::Done> written = platform::appendtext(errfile, entry, platform::Links::refuse, {});
    // Told before the early return, so the observer hears of a failed write too.
    if (watch) watch->finding(number, line, detail, written.has_value());
    if (!written) return written;
    ak.parentext = std::move(parentext);
    return written;
}

int reportfinding(RunContext& ctx, int number, std::string_view detail) {
    if (ctx.held) return ctx.held->finding(number, detail);
    const platform::Expected<platform::Done> written =
        reportfinding(ctx.files.errfile, number, ctx.ak, detail, &ctx.watcher());
    if (written) return 0;
    if (!ctx.files.errfailure) {
        ctx.files.errfailure = written.failure();
        // A failure that carries no error number is given EIO, so the remembered one has a cause
        // to show.
        if (ctx.files.errfailure->why == platform::kNoFailure) ctx.files.errfailure->why = EIO;
    }
    return -1;
}

}  // namespace tavro
