// The check run: the body of the program after the command line.
#pragma once

#include "run/run_context.h"

namespace tavro {

// Names the work files, hands a mail file to the extraction, walks every AK
// data file that matches the pattern and ends with the closing message.
// Returns the program's exit status, 0; a run that read no AK ends the
// program after the usage screen.
int checkrun(RunContext& ctx);

}  // namespace tavro
