#include "platform/hostpath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "platform/pathsplit.h"
#include "text/sjis.h"

namespace tavro::platform {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` ignoring ASCII case, or `name`
// itself when there is none. The exact name wins; otherwise the first match
// in byte order, so the choice does not depend on the directory's order.
std::string findcomponent(const std::string& dir, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return name;
    std::string candidate = dir.empty() ? name : dir + "/" + name;
    if (exists(candidate)) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return name;
    const std::string want = text::upperchars(name);
    std::string best;
    bool found = false;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (text::upperchars(entry) == want && (!found || entry < best)) {
            best = entry;
            found = true;
        }
    }
    ::closedir(d);
    return found ? best : name;
}

}  // namespace

std::string hostpath(std::string_view dospath) {
    std::string_view rest = dospath;
    if (hasdrive(rest)) rest.remove_prefix(2);
    // Split at single-byte separators; both "\" and "/" separate on DOS.
    std::vector<std::string> parts;
    std::string current;
    bool absolute = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (text::isleadbyte(static_cast<unsigned char>(c)) && i + 1 < rest.size()) {
            current.push_back(c);
            current.push_back(rest[++i]);
        } else if (c == '\\' || c == '/') {
            if (i == 0) absolute = true;
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    if (absolute) parts.erase(parts.begin());

    std::string out = absolute ? "/" : "";
    std::string dir = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string comp = findcomponent(dir == "/" ? "/" : dir, parts[i]);
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += comp;
        dir = out;
    }
    return out;
}

}  // namespace tavro::platform
