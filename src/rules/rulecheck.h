// The judgement of one AK against the tournament's rules.
#pragma once

#include "run/run_context.h"

namespace tavro {

// 0 = the AK keeps every rule; nonzero = findings written to the error report.
int check_rule(RunContext& ctx, int number);

}  // namespace tavro
