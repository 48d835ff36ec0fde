#include "catalog/checks.h"

namespace tavro {

// The parts catalogues are not compared yet: every part passes and adds
// nothing to the running totals.
int check_comp(RunContext&, int) { return 0; }
int check_md(RunContext&, int) { return 0; }
int check_armer(RunContext&, int) { return 0; }
int check_engin(RunContext&, int) { return 0; }
int check_esc(RunContext&, int) { return 0; }
int check_mf(RunContext&, int) { return 0; }
int check_mover(RunContext&, int) { return 0; }
int check_sen(RunContext&, int) { return 0; }
int check_turbo(RunContext&, int) { return 0; }

}  // namespace tavro
