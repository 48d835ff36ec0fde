/*
 * Keeps, for each folder, a table from upper-cased names to the spellings that share them, filled
 * by one directory scan on first use. Look-ups test the listed spellings on the file system in
 * byte order, and names announced for new files join the same lists.
 */
#include "platform/foldercache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "text/sjis.h"

namespace tavro::platform {

namespace {

void addname(std::vector<std::string>& names, const std::string& name) {
    auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at == names.end() || *at != name) names.insert(at, name);
}

std::string inside(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

}  // namespace

FolderCache::Folder& FolderCache::folder(const std::string& dir) {
    auto [it, fresh] = folders_.try_emplace(dir);
    if (!fresh) return it->second;
    // A folder that cannot be opened stays in the cache as an empty table and is not tried again.
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            addname(it->second[text::upperchars(entry)], entry);
        }
        ::closedir(d);
    }
    return it->second;
}

std::optional<std::string> FolderCache::find(const std::string& dir, const std::string& name) {
    Folder& names = folder(dir);
    auto it = names.find(text::upperchars(name));
    if (it == names.end()) return std::nullopt;
    for (const std::string& candidate : it->second) {
        struct stat st;
        // lstat() does not follow links, so a symbolic link whose target is gone still counts as
        // present.
        if (::lstat(inside(dir, candidate).c_str(), &st) == 0) return candidate;
    }
    return std::nullopt;
}

void FolderCache::expect(const std::string& dir, const std::string& name) {
    addname(folder(dir)[text::upperchars(name)], name);
}

}  // namespace tavro::platform
