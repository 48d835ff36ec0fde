// Keyword lines of the check definition file.
#pragma once

#include <string>

#include "rules/settings.h"

namespace tavro {

// Carries out one keyword line (as written, its comment already cut) on
// `set`. False when the line begins with no known keyword: then the file is
// no definition file and nothing was changed for this line.
bool applykeyword(Settings& set, const std::string& line);

}  // namespace tavro
