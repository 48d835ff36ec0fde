// What the catalogue checks share: writing a finding and adding an agreeing
// part to the running totals.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_context.h"
#include "text/number.h"

namespace tavro {

// Appends one entry with `detail`: 1 when written, -1 when the error report
// cannot be opened.
int writefinding(RunContext& ctx, int number, const std::string& detail);

// The entry for a part that no record matched.
int notincatalog(RunContext& ctx, int number, const std::string& name);

// The weight wraps at 16 bits; the price is added sign-extended.
inline void addtotals(RunContext& ctx, int16_t weight, int16_t price) {
    ctx.sumweight = static_cast<int16_t>(static_cast<uint16_t>(ctx.sumweight) + static_cast<uint16_t>(weight));
    ctx.sumprice = static_cast<int32_t>(static_cast<uint32_t>(ctx.sumprice) + static_cast<uint32_t>(int32_t{price}));
}

}  // namespace tavro
