// The judgement of one AK against the tournament's rules.
#pragma once

#include <cstdint>

#include "run/run_context.h"

namespace tavro {

// Judges ctx.ak against the rules in ctx.set, and against the game log when
// one is named. 0 = the AK keeps every rule; 1 = a finding (written to the
// error report, or shown on the console for the first-weapon test); -1 = a
// finding whose entry could not be written because the error report cannot
// be opened. A game log that cannot be read ends the program (status -1).
int check_rule(RunContext& ctx, int number);

// The first-weapon test on slot `slot` (0 to 5), while one is still open:
// 1 when the slot is the first weapon fired and breaks the required or the
// banned first-weapon types (the console is told), else 0. Closes the tests
// it settles.
int check_first(RunContext& ctx, int slot);

// The reaction performance of the AK: a fourth root of its MTL, the engine's
// margin over the weight of the parts that agreed, and 5 for a frame of the
// ／ＭＣ kind.
int16_t reactperf(const RunContext& ctx);

}  // namespace tavro
