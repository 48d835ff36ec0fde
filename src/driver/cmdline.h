// The command line: options and plain arguments into the run's settings.
#pragma once

#include <string>
#include <vector>

#include "run/run_context.h"

namespace tavro {

// Reads the arguments from first to last into ctx.set and ctx.akpattern
// (a later argument overrides an earlier one), refuses inconsistent limits
// and looks the mail file up in the game's directory. Options are
// upper-cased in place, as the program stores them. Ends the program on an
// unknown option, on -? and on refused limits.
void readargs(RunContext& ctx, std::vector<std::string>& args);

// Completes the weapon data directory from JV_DAT, JVF and JV46 (spelt as
// `names` gives host names to the program), and settles whether weapon data
// is in use.
void completewepdir(Settings& set, const platform::HostNames& names);

}  // namespace tavro
