// The checks every AK goes through, in their one order, and what each AK
// starts with. The check run and the mail extraction both take their AKs
// through here, so that an AK is judged alike whichever way it came.
#pragma once

#include <span>

#include "run/run_context.h"

namespace tavro {

using Check = int (*)(RunContext& ctx, int number);

struct CheckStep {
    Check check;
    // Runs only with weapon data in use: it reads the catalogues or the
    // weapon data file, and adds what agrees to the running totals.
    bool needsdata;
};

// COM, MD, armour, engine, escape device, frame, mover, sensor, reaction
// amplifier, the weapons, then the rules. The rule check compares the
// stated value and weight with the totals the steps before it added up, so
// it stands last.
std::span<const CheckStep> checktable();

// What an AK starts with before anything of it is checked: the running
// totals at 0, so that no AK counts the parts of the one before it.
void beginak(RunContext& ctx);

// Every step of the table in its order, each whatever the others found;
// the steps that need weapon data only while it is in use. True when any
// found something (its findings are in the error report).
bool checkak(RunContext& ctx, int number);

}  // namespace tavro
