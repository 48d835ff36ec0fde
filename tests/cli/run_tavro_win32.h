// The Windows form of runtavro with what only Windows has: a command line
// as the user typed it, and a folder and variables that Shift-JIS cannot
// spell.
#pragma once

#include <map>
#include <string>

#include "cli/run_tavro.h"

namespace tavro::test {

// tavro.exe in `dir` with `argline` after its name, as it is; the
// environment holds `env` and what runtavro gives.
TavroRun runtavroline(const std::wstring& dir, const std::wstring& argline,
                      const std::map<std::wstring, std::wstring>& env = {});

}  // namespace tavro::test
