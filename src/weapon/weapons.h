// Weapon verification: the AK's weapons against the weapon data, the weapon
// version file and the weapon list of -CHK.
#pragma once

#include "run/run_context.h"

namespace tavro {

// Each fitted weapon of ctx.ak (slots 1 to 6) against WEPON.DAT, adding the
// weight and price of those that agree to the running totals. 0 when every
// weapon was found and agreed; else the slot of the last finding (1 for a
// missing weapon), or -1 when the error report cannot be opened. A missing
// weapon data file ends the program.
int check_wepon(RunContext& ctx, int number);

// Fills wepver (and sets verset) from the weapon version file "WVER.$$$"; a
// missing file ends the program.
void readwepver(RunContext& ctx);

// Prints the weapons of the weapon data that the type rules let through;
// the number of lines printed. A missing weapon data file ends the program.
int weplist(RunContext& ctx);

}  // namespace tavro
