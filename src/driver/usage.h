#pragma once

#include "platform/console.h"

namespace tavro {

// The banner and usage screen.
void showusage(platform::Console& con);

}  // namespace tavro
