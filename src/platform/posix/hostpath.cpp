#include "platform/hostpath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "platform/foldercache.h"
#include "platform/pathsplit.h"
#include "text/sjis.h"

namespace tavro::platform {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name, as the program spells it, equals `name`
// ignoring ASCII case, or `name` as the host spells it when there is none.
// The exact name wins; otherwise the first match in byte order, so the
// choice does not depend on the directory's order.
std::string findcomponent(const std::string& dir, const std::string& name, const HostNames& names) {
    std::string spelt = names.host(name);
    if (name.empty() || name == "." || name == "..") return spelt;
    if (exists(dir.empty() ? spelt : dir + "/" + spelt)) return spelt;
    if (FolderCache* folders = names.folders()) {
        if (std::optional<std::string> found = folders->find(dir, name, names)) return *found;
        folders->expect(dir, name, names);
        return spelt;
    }
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return spelt;
    const std::string want = text::upperchars(name);
    std::string best;
    bool found = false;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        // A directory may hold a great many names: only a converting host
        // pays for a copy of each.
        const std::string upper = text::upperchars(names.converts() ? names.dosorbytes(entry) : entry);
        if (upper == want && (!found || entry < best)) {
            best = entry;
            found = true;
        }
    }
    ::closedir(d);
    return found ? best : spelt;
}

}  // namespace

namespace {

struct SplitPath {
    std::vector<std::string> parts;
    bool absolute = false;
};

SplitPath split(std::string_view dospath) {
    std::string_view rest = dospath;
    if (hasdrive(rest)) rest.remove_prefix(2);
    // Split at single-byte separators; both "\" and "/" separate on DOS.
    SplitPath p;
    std::string current;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (text::isleadbyte(static_cast<unsigned char>(c)) && i + 1 < rest.size()) {
            current.push_back(c);
            current.push_back(rest[++i]);
        } else if (c == '\\' || c == '/') {
            if (i == 0) p.absolute = true;
            p.parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    p.parts.push_back(current);
    if (p.absolute) p.parts.erase(p.parts.begin());
    return p;
}

std::string join(const SplitPath& p, const HostNames& names) {
    std::string out = p.absolute ? "/" : "";
    for (const std::string& part : p.parts) {
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += names.host(part);
    }
    return out;
}

}  // namespace

std::string exactpath(std::string_view dospath, const HostNames& names) { return join(split(dospath), names); }

std::string hostpath(std::string_view dospath, const HostNames& names) {
    const SplitPath p = split(dospath);
    // A path whose every component exists under its exact name maps to
    // itself: one look-up instead of one per component.
    std::string exact = join(p, names);
    if (!exact.empty() && exists(exact)) return exact;

    std::string out = p.absolute ? "/" : "";
    std::string dir = out;
    for (const std::string& part : p.parts) {
        std::string comp = findcomponent(dir == "/" ? "/" : dir, part, names);
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += comp;
        dir = out;
    }
    return out;
}

}  // namespace tavro::platform
