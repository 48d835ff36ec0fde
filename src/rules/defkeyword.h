// Keyword lines of the check definition file.
#pragma once

#include <string>

#include "rules/deflines.h"
#include "run/settings.h"

namespace tavro {

// Carries out one keyword line (as written, its comment already cut) on
// `set`. False when the line begins with no known keyword: then the file is
// no definition file and nothing was changed for this line.
// Values that cannot be what the writer meant (no number, a negative lower
// limit, a number beyond its field) are said at `place`.
bool applykeyword(Settings& set, const std::string& line, const LinePlace& place);

// `upper` (upper-cased) begins with a keyword.
bool startswithkeyword(std::string_view upper);

}  // namespace tavro
