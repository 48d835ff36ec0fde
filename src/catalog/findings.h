// What the catalogue checks share: writing a finding and adding an agreeing
// part to the running totals.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_context.h"

namespace tavro {

// Appends one entry with `detail`: 1 when written, -1 when the error report
// cannot be opened.
int writefinding(RunContext& ctx, int number, const std::string& detail);

// The entry for a part that no record matched.
int notincatalog(RunContext& ctx, int number, const std::string& name);

inline void addtotals(RunContext& ctx, int16_t weight, int16_t price) {
    ctx.addweight(weight);
    ctx.addprice(price);
}

}  // namespace tavro
