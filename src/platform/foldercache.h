// The names of the folders a run looks names up in, read once per folder per
// run. A name that does not exist under its exact spelling is found as DOS
// would find it, ignoring case; without the snapshot every such look-up reads
// the whole folder again, and a mail saved into a folder of many AK data files
// reads it several times for each AK. It reaches the look-ups through the
// HostNames the file services are given (HostNames::withfolders).
//
// Where the host's names are the program's bytes, the upper-cased spelling
// needs no snapshot: it is tried on the file system directly, and it comes
// first in byte order of all the names that differ from it only in case. So
// the snapshot keeps only the names with small letters, which a folder of
// DOS files hardly has. Where the host's names are converted, it keeps them
// all.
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

#include "platform/hostnames.h"

namespace tavro::platform {

class FolderCache {
public:
    // The entry of the host folder `dir` ("" for the current one) whose name,
    // as `names` gives it to the program, equals `name` ignoring ASCII case
    // and that exists now: the first in byte order of the host's names.
    // Nothing when there is none.
    std::optional<std::string> find(const std::string& dir, const std::string& name, const HostNames& names);

    // `name` in `dir` is handed out, spelt as `names` spells it, for a file
    // that is not there yet: once made, it is found by later look-ups in any
    // case.
    void expect(const std::string& dir, const std::string& name, const HostNames& names);

private:
    // Host names of one folder by the upper-cased form of the program's
    // spelling, each list in byte order: those read from the folder and those
    // handed out since.
    using Folder = std::unordered_map<std::string, std::vector<std::string>>;

    Folder& folder(const std::string& dir, const HostNames& names);

    std::unordered_map<std::string, Folder> folders_;
};

}  // namespace tavro::platform
