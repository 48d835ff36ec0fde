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
// `*found` tells whether the entry is there under some spelling;
// `spelttried` says that the exact spelling is known not to be.
std::string findcomponent(const std::string& dir, const std::string& name, const HostNames& names,
                          bool spelttried, bool* found) {
    *found = true;
    std::string spelt = names.host(name);
    if (name.empty() || name == "." || name == "..") return spelt;
    if (!spelttried && exists(dir.empty() ? spelt : dir + "/" + spelt)) return spelt;
    *found = false;
    if (FolderCache* folders = names.folders()) {
        if (std::optional<std::string> match = folders->find(dir, name, names)) {
            *found = true;
            return *match;
        }
        folders->expect(dir, name, names);
        return spelt;
    }
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return spelt;
    const std::string want = text::upperchars(name);
    std::string best;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        // A directory may hold a great many names: only a converting host
        // pays for a copy of each.
        const std::string upper = text::upperchars(names.converts() ? names.dos_or_bytes(entry) : entry);
        if (upper == want && (!*found || entry < best)) {
            best = entry;
            *found = true;
        }
    }
    ::closedir(d);
    return *found ? best : spelt;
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

namespace {

// hostpath, and whether the last component was found under some spelling.
std::string resolve(std::string_view dospath, const HostNames& names, bool exacttried, bool* found) {
    const SplitPath p = split(dospath);
    // A path whose every component exists under its exact name maps to
    // itself: one look-up instead of one per component.
    std::string exact = join(p, names);
    *found = true;
    if (!exact.empty() && !exacttried && exists(exact)) return exact;

    std::string out = p.absolute ? "/" : "";
    std::string dir = out;
    // While every component is spelt exactly, the last one's exact spelling
    // is the path just tried.
    bool asspelt = true;
    for (std::size_t k = 0; k < p.parts.size(); ++k) {
        const std::string& part = p.parts[k];
        const bool last = k + 1 == p.parts.size();
        std::string comp = findcomponent(dir == "/" ? "/" : dir, part, names, last && asspelt && !exact.empty(), found);
        asspelt = asspelt && comp == names.host(part);
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += comp;
        dir = out;
    }
    return out;
}

}  // namespace

std::string hostpath(std::string_view dospath, const HostNames& names) {
    bool found = false;
    return resolve(dospath, names, false, &found);
}

std::optional<std::string> findpath(std::string_view dospath, const HostNames& names, Exact exact) {
    bool found = false;
    std::string path = resolve(dospath, names, exact == Exact::tried, &found);
    if (!found) return std::nullopt;
    return path;
}

}  // namespace tavro::platform
