// --checker-page: the tournament's web page on which every player checks an
// AK data file in the browser, with the program's own checks built to
// WebAssembly (src/web/).
#pragma once

#include <string>
#include <vector>

#include "run/run_context.h"

namespace tavro {

// Writes the page named by ctx.checkerpage: the page template installed
// with the program, and in it the tournament as the command line gave it
// (`args`, as typed, without the long options), the check definition files
// it read (`deffiles`), the game log they name and, when a weapon data
// directory is set, the parts catalogues, WEPON.DAT and WVER.$$$ from it.
// Without one the page asks the player for the game's data folder. Returns
// the exit status: 0, or 1 after an error on standard error.
int checkerpage(RunContext& ctx, const std::vector<std::string>& args, const std::vector<std::string>& deffiles);

}  // namespace tavro
