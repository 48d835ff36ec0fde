/*
 * Runs one AK through a fixed table of checks that share the running totals in ctx; beginak has to
 * come first, as checkak does not reset them.
 */
#include "checks/akchecks.h"

#include <array>

#include "catalog/checks.h"
#include "rules/rulecheck.h"
#include "weapon/weapons.h"

namespace tavro {

std::span<const CheckStep> checktable() {
    static constexpr std::array<CheckStep, 11> steps{{
        {check_comp, true},
        {check_md, true},
        {check_armer, true},
        {check_engin, true},
        {check_esc, true},
        {check_mf, true},
        {check_mover, true},
        {check_sen, true},
        {check_turbo, true},
        {check_wepon, true},
        {check_rule, false},
    }};
    return steps;
}

void beginak(RunContext& ctx) {
    ctx.sumweight = 0;
    ctx.sumprice = 0;
}

bool checkak(RunContext& ctx, int number) {
    const bool data = ctx.set.wepmode == WepMode::inuse;
    bool finding = false;
    // With weapon data not in use only check_rule runs, starting from the zero totals that beginak
    // set.
    for (const CheckStep& step : checktable()) {
        if (step.needsdata && !data) continue;
        if (step.check(ctx, number) != 0) finding = true;
    }
    return finding;
}

}  // namespace tavro
