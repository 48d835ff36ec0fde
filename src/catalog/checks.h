// Comparison of an AK's parts with the parts catalogues. Each check takes the
// AK's number in the run, reads ctx.ak, adds agreeing parts to the running
// totals and returns 0 (no finding) or nonzero (entries written to the error
// report).
#pragma once

#include "run/run_context.h"

namespace tavro {

int check_comp(RunContext& ctx, int number);
int check_md(RunContext& ctx, int number);
int check_armer(RunContext& ctx, int number);
int check_engin(RunContext& ctx, int number);
int check_esc(RunContext& ctx, int number);
int check_mf(RunContext& ctx, int number);
int check_mover(RunContext& ctx, int number);
int check_sen(RunContext& ctx, int number);
int check_turbo(RunContext& ctx, int number);

}  // namespace tavro
