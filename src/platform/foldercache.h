// The names of the folders a run looks names up in, read once per folder per
// run. A name that does not exist under its exact spelling is found as DOS
// would find it, ignoring case; without the snapshot every such look-up reads
// the whole folder again, and a mail saved into a folder of many AK data files
// reads it several times for each AK.
//
// Of the upper-cased spelling nothing needs to be kept: it is tried on the
// file system directly, and it comes first in byte order of all the names
// that differ only in case. So the snapshot keeps only the names with small
// letters, which a folder of DOS files hardly has.
//
// The snapshot never decides on its own that a file is there: a name it
// offers is tested on the file system before it is used, so files removed
// since are passed over. Files made since are found when they were made under
// a name this cache handed out (hostpath() of a file that is not there yet),
// which is how the program names every file it makes; a file another program
// makes in the folder during the run may be missed, as it may be by DOS.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavro::platform {

class FolderCache {
public:
    // The entry of the host folder `dir` ("" for the current one) whose name
    // equals `name` ignoring ASCII case and that exists now: the first in
    // byte order. Nothing when there is none.
    std::optional<std::string> find(const std::string& dir, const std::string& name);

    // `name` in `dir` is handed out for a file that is not there yet: once
    // made, it is found by later look-ups in any case.
    void expect(const std::string& dir, const std::string& name);

private:
    // The names with small letters of one folder by their upper-cased form,
    // each list in byte order: those read from the folder and those handed
    // out since.
    using Folder = std::unordered_map<std::string, std::vector<std::string>>;

    Folder& folder(const std::string& dir);

    std::unordered_map<std::string, Folder> folders_;
};

}  // namespace tavro::platform
