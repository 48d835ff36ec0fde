// The files a run leaves for its user, read as a test looks at them: the
// list (_TAVRO.LST) by its lines, the report (--report) as JSON. Only the
// test programs that link the JSON library include it.
#pragma once

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "support/bytefile.h"

namespace tavro::test {

// The lines of a list's text: each ends in CR LF, the last one too.
inline int listlines(const std::string& list) { return static_cast<int>(std::count(list.begin(), list.end(), '\n')); }

// The report at `path`, parsed (a report that is not JSON throws).
inline nlohmann::json readreport(const std::string& path) { return nlohmann::json::parse(readbytes(path)); }

}  // namespace tavro::test
