// The error report convention: one entry per finding, opened by the AK's list
// line.
#pragma once

#include <string>
#include <string_view>

#include "akdata/akrecord.h"
#include "run/runobserver.h"

namespace tavro {

// Appends an entry to the error report `errfile`: the AK's list line, "\n",
// then `detail` as the check formatted it, and tells `watch` of it, written
// or not. 0 when written; -1 when the report cannot be opened (the check then
// counts as having found something).
int reportfinding(const std::string& errfile, int number, AkData& ak, std::string_view detail,
                  RunObserver& watch);

}  // namespace tavro
