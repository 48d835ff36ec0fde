#pragma once

#include "platform/console.h"

namespace tavro {

// The definition file's syntax on the console, in two halves with a key wait
// between them.
void defhelp(platform::Console& con);

}  // namespace tavro
