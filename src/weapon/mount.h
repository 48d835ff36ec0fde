// The equipment slot check: a weapon may not be mounted at a place of the
// frame whose equipment flag is 0.
#pragma once

#include <string>
#include <string_view>

#include "run/run_context.h"

namespace tavro {

// Weapon `slot` (1 to 6) of ctx.ak, whose base name padded to 30 bytes is
// `basename`. 0 when its mounting is allowed; nonzero when an entry was
// written to the error report; -1 when the report cannot be opened.
int check_mount(RunContext& ctx, int number, int slot, std::string_view basename);

}  // namespace tavro
