#include "rules/rulecheck.h"

namespace tavro {

// The tournament's limits are not enforced yet: every AK passes.
int check_rule(RunContext&, int) { return 0; }

}  // namespace tavro
