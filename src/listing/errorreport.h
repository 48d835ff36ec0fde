// The error report convention: one entry per finding, opened by the AK's list
// line.
#pragma once

#include <string>
#include <string_view>

#include "akdata/akrecord.h"
#include "platform/filefailure.h"
#include "run/run_context.h"
#include "run/runobserver.h"

namespace tavro {

// Appends an entry to the error report `errfile`: the AK's list line, "\n",
// then `detail` as the check formatted it, and tells `watch` (when given) of
// it, written or not. The failure when the report cannot be opened or
// written (the check then counts as having found something). The report is
// never written through a link, nor into anything but a regular file.
platform::Expected<platform::Done> reportfinding(const std::string& errfile, int number, AkData& ak,
                                                 std::string_view detail, RunObserver* watch = nullptr);

// The same for the AK of the run, into the run's error report, told to the
// run's observer. An entry that cannot be written is remembered in
// ctx.files.errfailure (the first of the run), so that the run can say so.
int reportfinding(RunContext& ctx, int number, std::string_view detail);

}  // namespace tavro
