// --report FILE: the port's own option that asks for a report of the run.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "report/writereport.h"

namespace tavro {

struct ReportRequest {
    std::string path;  // as typed: a path of the host
    report::Format format;
};

// Takes every "--report FILE" (and "--report=FILE") out of `args`, before the
// program's own options are read, into `requests`. False, after an error on
// `con`, when the option has no file or the file's name asks for no known
// format (".json", ".html").
bool takereports(std::vector<std::string>& args, platform::Console& con, std::vector<ReportRequest>& requests);

}  // namespace tavro
