// How the host spells file names, arguments and environment values. Inside,
// the program's names are Shift-JIS (CP932) like all its texts. Where the
// console shows UTF-8 the host's names are taken to be UTF-8 too, and they
// are converted here, at the boundary; elsewhere they are the program's
// bytes as they are.
//
// The choice is made once, with the console's, and travels with the run: a
// HostNames is handed to every file service that takes a DOS path. The
// default one converts nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

class FolderCache;

class HostNames {
public:
    // Names as they are.
    HostNames() = default;
    // Names in UTF-8 on the host.
    static HostNames utf8() {
        HostNames names;
        names.utf8_ = true;
        return names;
    }
    bool converts() const { return utf8_; }

    // The same names, looked up in the folders through the run's snapshot of
    // them (see FolderCache), which must outlive the copy.
    HostNames withfolders(FolderCache& folders) const {
        HostNames names = *this;
        names.folders_ = &folders;
        return names;
    }
    FolderCache* folders() const { return folders_; }

    // A name the program built (one path component, or a whole text without
    // separators that matter), as the host spells it. A name that is not
    // Shift-JIS keeps its bytes: it came from the host as they are.
    std::string host(std::string_view dosname) const;

    // A name from the host (a directory entry, an argument, an environment
    // value) as the program spells it; nothing when it has no Shift-JIS
    // spelling: it is not UTF-8, or holds a character Shift-JIS lacks.
    std::optional<std::string> dos(std::string_view hostname) const;
    // dos(), or the bytes as they are when there is no Shift-JIS spelling.
    std::string dos_or_bytes(std::string_view hostname) const;

private:
    bool utf8_ = false;
    FolderCache* folders_ = nullptr;
};

}  // namespace tavro::platform
