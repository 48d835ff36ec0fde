// The report file: JSON or a self-contained HTML page, chosen by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/recorder.h"
#include "report/runfacts.h"

namespace tavro::report {

enum class Format { json, html };

// The format a report file's name asks for: ".json", or ".html" (".htm"),
// in any case; nothing for any other name.
std::optional<Format> reportformat(std::string_view path);

// Writes the report of the run to `path` (a host path), replacing the file
// whole: 0 when written, the errno of a failed write, or -1 when the report
// could not be made at all.
int writereport(const std::string& path, Format format, const Recorder& recorder, const RunFacts& facts);

// The line that ends a run on standard error, without "tavro: ": for a
// check run "15 checked, 4 passed, 11 refused (see _TAVRO.ERR)", for a mail
// run "6 found, 3 saved".
std::string summaryline(const Tally& tally, const std::string& errfile);

}  // namespace tavro::report
