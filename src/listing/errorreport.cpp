#include "listing/errorreport.h"

#include <cerrno>
#include <utility>

#include "listing/listline.h"
#include "platform/files.h"

namespace tavro {

int reportfinding(const std::string& errfile, int number, AkData& ak, std::string_view detail, int* why,
                  RunObserver* watch) {
    // The list line is only part of an entry that was written: a report that
    // cannot be opened leaves the record as it was.
    std::string parentext = ak.parentext;
    const std::string line = listline(number, ak.id, ak.name, ak.pilot, ak.note, parentext);
    std::string entry = line;
    entry += '\n';
    entry.append(detail);
    const bool written = platform::appendtext(errfile, entry, platform::Links::refuse, {}, why);
    if (watch) watch->finding(number, line, detail, written);
    if (!written) return -1;
    ak.parentext = std::move(parentext);
    return 0;
}

int reportfinding(RunContext& ctx, int number, std::string_view detail) {
    if (ctx.held) return ctx.held->finding(number, detail);
    int why = 0;
    if (reportfinding(ctx.files.errfile, number, ctx.ak, detail, &why, &ctx.watcher()) == 0) return 0;
    if (ctx.files.errfailure == 0) ctx.files.errfailure = why != 0 ? why : EIO;
    return -1;
}

}  // namespace tavro
