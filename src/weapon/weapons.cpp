#include "weapon/weapons.h"

namespace tavro {

// The weapon data is not read yet: no weapon is refused, no version is
// required and the weapon list is empty.
int check_wepon(RunContext&, int) { return 0; }
void readwepver(RunContext&) {}
void weplist(RunContext&) {}

}  // namespace tavro
