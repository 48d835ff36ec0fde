// The report as one self-contained HTML page (UTF-8, no network): the
// summary on top, the passing AKs in a table sorted as the list file and
// sortable by any column, the refused AKs with their findings, the AKs of a
// mail file, and the settings of the run. The page holds its AKs as data,
// written as the run goes, and its script draws them.
#pragma once

#include <memory>
#include <string>

#include "report/writereport.h"

namespace tavro::report {

std::unique_ptr<ReportStream> pagestream(const std::string& hostpath);

}  // namespace tavro::report
