// Weapon verification: the AK's weapons against the weapon data, the weapon
// version file and the weapon list of -CHK.
#pragma once

#include "run/run_context.h"

namespace tavro {

// Each weapon of ctx.ak against WEPON.DAT; 0 = no finding.
int check_wepon(RunContext& ctx, int number);

// Fills wepver (and verset) from the weapon version file "WVER.$$$".
void readwepver(RunContext& ctx);

// Prints the weapons of the weapon data that the type rules let through.
void weplist(RunContext& ctx);

}  // namespace tavro
