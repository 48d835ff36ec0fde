// AK data cut out of mail files, and the selection of the AKs to save.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "run/run_context.h"

namespace tavro {

// Bit k of word w stands for AK number 16w + k + 1 (1 to 64).
using SelectionMasks = std::array<uint16_t, 4>;

// Cuts the AKs out of `mailfile`, lists, checks and saves them by `masks`;
// -1 when the mail file cannot be read.
int extract_mail(RunContext& ctx, const std::string& mailfile, const SelectionMasks& masks,
                 int returncheck);

// Asks the user which of the listed AKs to save; 0 with the masks filled.
int select_aks(RunContext& ctx, SelectionMasks& masks);

}  // namespace tavro
