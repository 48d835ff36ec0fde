// The check definition file: a tournament's rules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/filefailure.h"
#include "run/settings.h"

namespace tavro {

// Reads the definition file at `path` into `set`:
//    0  read to its end: it is a definition file;
//    1  a line starting with a digit or a double quote stopped the reading;
//  256  a keyword line without a known keyword stopped the reading.
// What the lines before a stop set stays set. The 51st name line ends the
// program (exit status -2) after its warning on `con`. The file's failure
// when it cannot be opened, or one without a reason when its contents were
// refused with an error (nothing changed either way).
platform::Expected<int16_t> readdef(Settings& set, const std::string& path, platform::Console& con);

}  // namespace tavro
