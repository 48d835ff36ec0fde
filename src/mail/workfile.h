// The work file of the mail extraction and the selection prompt: named
// "_TAVRO.$$$" in TEMP in every message, made for each use as a file of the
// run's own there ("_TAVRO-XXXXXX.$$$", created exclusively, never through a
// link), so that two runs sharing TEMP never read each other's AKs.
#pragma once

#include "platform/filefailure.h"
#include "platform/scratchfile.h"
#include "run/run_context.h"

namespace tavro {

// A new empty work file in the folder of ctx.files.workfile; the failure
// (an errno value, of the file named ctx.files.workfile) when none can be
// made.
platform::Expected<platform::ScratchFile> newworkfile(const RunContext& ctx);

}  // namespace tavro
