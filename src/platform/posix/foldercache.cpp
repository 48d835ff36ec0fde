/*
 * Finds the spelling a file has on the host when the program's differs in case or encoding. Each
 * folder is read once, on its first use, into a map from the upper-cased name to the host names
 * that share it. Since that listing can grow old, find checks its candidates on disk, and expect
 * enters names that the listing may lack.
 */
#include "platform/foldercache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "text/sjis.h"

namespace tavro::platform {

namespace {

// Keeps the list sorted and free of duplicates, so candidates are tried in byte order, whatever
// order readdir gave.
void addname(std::vector<std::string>& names, const std::string& name) {
    auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at == names.end() || *at != name) names.insert(at, name);
}

std::string inside(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Whether upper-casing changes the name: a small ASCII letter that is not
// the second byte of a double-byte character.
bool hassmall(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (text::isleadbyte(c)) {
            // The trail byte is skipped, since its value can fall among the small ASCII letters.
            ++i;
        } else if (text::isasciilower(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

FolderCache::Folder& FolderCache::folder(const std::string& dir, const HostNames& names) {
    auto [it, fresh] = folders_.try_emplace(dir);
    // The entry exists before opendir is tried, so a folder that cannot be opened is remembered as
    // empty and not read again.
    if (!fresh) return it->second;
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string_view entry = e->d_name;
            if (names.converts()) {
                addname(it->second[text::upperchars(names.dos_or_bytes(entry))], std::string(entry));
            } else if (hassmall(entry)) {
                addname(it->second[text::upperchars(entry)], std::string(entry));
            }
        }
        ::closedir(d);
    }
    return it->second;
}

std::optional<std::string> FolderCache::find(const std::string& dir, const std::string& name, const HostNames& names) {
    const std::string upper = text::upperchars(name);
    if (!names.converts() && upper != name && exists(inside(dir, upper))) return upper;
    Folder& folder = this->folder(dir, names);
    auto it = folder.find(upper);
    if (it == folder.end()) return std::nullopt;
    // "Abc.txt" and "abc.txt" share the key "ABC.TXT"; "Abc.txt" sorts first and wins, unless it
    // has gone since.
    for (const std::string& candidate : it->second) {
        if (exists(inside(dir, candidate))) return candidate;
    }
    return std::nullopt;
}

void FolderCache::expect(const std::string& dir, const std::string& name, const HostNames& names) {
    if (names.converts() || hassmall(name)) addname(folder(dir, names)[text::upperchars(name)], names.host(name));
}

}  // namespace tavro::platform
