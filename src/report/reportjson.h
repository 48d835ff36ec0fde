// The report as JSON: the document that report.schema.json describes, every
// text in UTF-8. Its AKs are written one by one as the run settles them;
// the list file's order, the run and its counts close the document. The
// HTML page carries the same.
#pragma once

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "report/jsontext.h"
#include "report/recorder.h"
#include "report/runfacts.h"

namespace tavro::report {

using Json = nlohmann::ordered_json;

// Whether the system converts Shift-JIS to UTF-8: no report without it.
bool reportready();

// A moment as local time with its offset from UTC, as "date" gives it.
std::string localtimetext(std::time_t t);
// One AK of "aks", as one JSON object.
void akjson(JsonText& out, const Entry& entry);
// The document's "run" and "summary".
Json runjson(const Recorder& recorder, const RunFacts& facts);
Json summaryjson(const Tally& tally);

}  // namespace tavro::report
