// The report as one self-contained HTML page (UTF-8, no network): the
// summary on top, the passing AKs in a table sorted as the list file and
// sortable by any column, the refused AKs with their findings, the AKs of a
// mail file, and the settings of the run.
#pragma once

#include <string>

#include "report/reportjson.h"

namespace tavro::report {

// The page of the report document `doc` (as reportjson makes it).
std::string reporthtml(const Json& doc);

}  // namespace tavro::report
