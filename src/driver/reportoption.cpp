/*
 * Takes each --report and its file name out of the arguments, in order, and adds a request with
 * the format found from the name. When a name is missing or refused it returns false with args
 * unchanged, but requests added before that stay in the list.
 */
#include "driver/reportoption.h"

namespace tavro {

bool takereports(std::vector<std::string>& args, platform::Console& con, std::vector<ReportRequest>& requests) {
    static constexpr std::string_view kOption = "--report";
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string path;
        if (arg == kOption) {
            if (i + 1 == args.size()) {
                con.error("--report: a file name must follow (a .json or .html file)");
                return false;
            }
            path = args[++i];
        } else if (arg.starts_with(std::string(kOption) + "=")) {
            // "--report=a.json": 8 bytes of option and 1 for the "=" are skipped, leaving
            // "a.json".
            path = arg.substr(kOption.size() + 1);
        } else {
            rest.push_back(arg);
            continue;
        }
        const std::optional<report::Format> format = report::reportformat(path);
        if (!format) {
            con.error("--report " + path + ": the name must end in .json or .html");
            return false;
        }
        requests.push_back({path, *format});
    }
    args = std::move(rest);
    return true;
}

}  // namespace tavro
