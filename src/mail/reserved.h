// The files a run reads (and the list file and error report it writes),
// which an AK saved by the mail extraction must never replace: an AK whose
// ID is "WEPON", saved into the weapon data folder, would otherwise take
// the place of WEPON.DAT.
#pragma once

#include <optional>
#include <string>

#include "run/run_context.h"

namespace tavro {

// What `target` is to the run when it is one of the run's own files, in
// words for a message ("the weapon data"); nothing when it is none. Files
// are compared by their identity on the host, so another spelling, case or
// link of the same file is found too. `mailfile` is the mail being read.
std::optional<std::string> runfile(const RunContext& ctx, const std::string& mailfile, const std::string& target);

}  // namespace tavro
