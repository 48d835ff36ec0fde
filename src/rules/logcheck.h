// The comparison of an AK with the game log: battles, wins, money and MTL.
#pragma once

#include <string>

#include "platform/filefailure.h"
#include "run/run_context.h"

namespace tavro {

// Compares ctx.ak with the ranking line of its name and the money line of its
// pilot in the game log at `logfile`; entries go to the error report.
//  -1  a disagreement was written, or the error report cannot be opened;
//   1  otherwise, also when the log lacks the AK's lines (noted in the report).
// The log's failure when it cannot be read (nothing written): one without a
// reason when its contents were refused, with an error said. The log is
// read from disk once per run and kept in ctx.stores.gamelog.
platform::Expected<int> check_log(RunContext& ctx, int number, const std::string& logfile);

}  // namespace tavro
