// The checks a chosen mail AK goes through before it is saved.
#pragma once

#include "run/run_context.h"

namespace tavro {

// With weapon data in use, the catalogue and weapon checks, then always the
// rule check; each runs whatever the others found. True when any found
// something (the findings are in the error report).
bool checkmailak(RunContext& ctx, int number);

}  // namespace tavro
