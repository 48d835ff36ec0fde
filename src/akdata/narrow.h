// Full-width to half-width conversion of Shift-JIS text.
#pragma once

#include <string>
#include <string_view>

namespace tavro {

// Every full-width letter, digit, symbol and kana that has a half-width form
// becomes that form (one byte, or two with a voicing mark); everything else is
// copied. Never longer than the input; applying it twice changes nothing more.
std::string narrow(std::string_view text);

}  // namespace tavro
