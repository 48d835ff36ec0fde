// The choice of the AKs to save from those listed in a mail.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "mail/extract.h"

namespace tavro {

// The masks an answer selects: terms separated by "," or a blank, each an
// entry, a range "4-6" (either way round), an open range "7-" or "-3"; a term
// without a number is entry 1. `table` holds the AK number of each entry.
// Full-width digits, commas, hyphens and spaces, as an input method types
// them, count as the ASCII characters.
SelectionMasks answermasks(std::string_view answer, const std::vector<int16_t>& table);

}  // namespace tavro
