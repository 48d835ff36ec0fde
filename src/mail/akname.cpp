/*
 * Turns an ID quoted in a mail line into a file name, byte by byte: cut out, shortened, rid of
 * path separators, then of leading dots.
 */
#include "mail/akname.h"

#include "akdata/narrow.h"
#include "text/sjis.h"

namespace tavro {

std::string quotedtext(std::string_view line) {
    std::size_t open = line.find('"');
    if (open == std::string_view::npos) return {};
    std::string_view rest = line.substr(open + 1);
    // Without a closing quote, find gives npos and substr keeps the rest of the line.
    return std::string(rest.substr(0, rest.find('"')).substr(0, 31));
}

std::string shortid(std::string_view id) {
    std::string name = id.size() > 8 ? narrow(id) : std::string(id);
    return name.substr(0, 8);
}

std::string filenamepart(std::string_view dir, std::string_view id) {
    // The pairing of lead and trail bytes runs on from the directory, as the
    // whole path is read when it is opened.
    std::string path = std::string(dir) + std::string(id);
    for (std::size_t i = 0; i < path.size(); ++i) {
        bool lead = text::isleadbyte(static_cast<unsigned char>(path[i])) && i + 1 < path.size();
        std::size_t trail = i + 1;
        if (i >= dir.size() && (path[i] == '/' || path[i] == '\\' || path[i] == ':')) path[i] = '_';
        if (lead) {
            // A "\" here is half of a character and stays; a lead byte ending `dir` takes the
            // first byte of `id` as its trail.
            if (trail >= dir.size() && (path[trail] == '/' || path[trail] == ':')) path[trail] = '_';
            i = trail;
        }
    }
    return path.substr(dir.size());
}

std::string visiblename(std::string name) {
    if (name.empty()) return "_";
    // Only the leading run changes: "..A.B" becomes "__A.B".
    for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i) name[i] = '_';
    return name;
}

}  // namespace tavro
