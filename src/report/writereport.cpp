/*
 * Chooses the report's format from its file name, writes the report, and words the closing line of
 * a run. The report is completed in memory before the file is touched, so a failure in making it
 * leaves an earlier report as it was.
 */
#include "report/writereport.h"

#include "platform/hostfile.h"
#include "report/reporthtml.h"
#include "report/reportjson.h"
#include "text/sjis.h"

namespace tavro::report {

std::optional<Format> reportformat(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "out.d/report" has no extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
    const std::string ext = text::upperbytes(path.substr(dot));
    if (ext == ".JSON") return Format::json;
    if (ext == ".HTML" || ext == ".HTM") return Format::html;
    return std::nullopt;
}

int writereport(const std::string& path, Format format, const Recorder& recorder, const RunFacts& facts) {
    std::string bytes;
    try {
        const std::optional<Json> doc = reportjson(recorder, facts);
        if (!doc) return -1;  // no conversion to UTF-8 on this system
        // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default
        // handler would throw and lose the whole report.
        bytes = format == Format::json ? doc->dump(2, ' ', false, Json::error_handler_t::replace) + "\n"
                                       : reporthtml(*doc);
    } catch (const Json::exception&) {
        return -1;
    }
    return platform::replacehostfile(path, bytes);
}

std::string summaryline(const Tally& tally, const std::string& errfile) {
    auto n = [](int count) { return std::to_string(count); };
    std::string line;
    if (tally.mailrun) {
        line = n(tally.total(AkOrigin::mail)) + " found, " + n(tally.of(AkOrigin::mail, AkFate::saved)) + " saved";
    } else {
        const int passed = tally.of(AkOrigin::file, AkFate::passed);
        const int refused = tally.of(AkOrigin::file, AkFate::refused);
        // AKs listed unchecked or not read are left out of the checked count and named only when
        // there are some.
        line = n(passed + refused) + " checked, " + n(passed) + " passed, " + n(refused) + " refused";
        if (int listed = tally.of(AkOrigin::file, AkFate::listed)) line += ", " + n(listed) + " listed unchecked";
        if (int unread = tally.of(AkOrigin::file, AkFate::notread)) line += ", " + n(unread) + " not read";
    }
    if (tally.entries > 0) line += " (see " + errfile + ")";
    return line;
}

}  // namespace tavro::report
