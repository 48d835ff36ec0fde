// The report as JSON: the document that report.schema.json describes, every
// text in UTF-8. The HTML page is made from the same document.
#pragma once

#include <nlohmann/json.hpp>

#include "report/recorder.h"
#include "report/runfacts.h"

namespace tavro::report {

using Json = nlohmann::ordered_json;

// Nothing when the system cannot convert Shift-JIS to UTF-8.
std::optional<Json> reportjson(const Recorder& recorder, const RunFacts& facts);

}  // namespace tavro::report
