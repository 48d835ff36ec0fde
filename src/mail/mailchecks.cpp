/*
 * Folds the nonzero results of the part checks and the rule check into one flag, without an early
 * return, so a finding never keeps a later check from running.
 */
#include "mail/mailchecks.h"

#include <array>

#include "catalog/checks.h"
#include "rules/rulecheck.h"
#include "weapon/weapons.h"

namespace tavro {

bool checkmailak(RunContext& ctx, int number) {
    using Check = int (*)(RunContext&, int);
    // The checks share one signature and run in table order.
    static constexpr std::array<Check, 10> partchecks{
        check_comp, check_md,  check_armer, check_engin, check_esc,
        check_mf,   check_mover, check_sen, check_turbo, check_wepon,
    };
    bool finding = false;
    if (ctx.set.wepmode == 1) {
        for (Check check : partchecks) {
            if (check(ctx, number) != 0) finding = true;
        }
    }
    if (check_rule(ctx, number) != 0) finding = true;
    return finding;
}

}  // namespace tavro
