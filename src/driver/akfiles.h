// The AK data files of a check run, read ahead of the checks: each file the
// directory search found is opened, read and parsed on the read-ahead pool,
// and the check run takes them in the search's order. Nothing here prints:
// what a file came to is told to the check run, which prints and stops
// exactly where reading the files one by one would.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "akdata/akfile.h"
#include "akdata/akrecord.h"
#include "checks/heldak.h"
#include "platform/dirsearch.h"
#include "platform/readahead.h"
#include "platform/stamp.h"

namespace tavro {

// One file the search found. Its place is used again for a later file, so
// reading overwrites every field (the AK record as readak would).
struct FoundAk {
    std::string path;   // the DOS path: the pattern's directory and the found name
    std::string base;   // the found name up to its first "."
    bool taken = false;  // the name filter let it through; only then was it read
    AkFileRead read;
    AkData ak;
    std::optional<platform::DosStamp> stamp;  // read with the file when asked for
    // With checking threads: the file is read into held's record (inheld),
    // and an AK read is checked there, held for its turn (checked), or to be
    // checked in its turn on the run's thread; its ID is then made from the
    // base name already.
    std::unique_ptr<HeldAk> held;
    bool inheld = false;
    bool checked = false;

    // The record the file was read into.
    const AkData& record() const { return inheld ? held->record() : ak; }
};

// The first eight bytes of the ID become the file's base name; a shorter
// base name leaves zero bytes behind it, which end the ID there.
void replaceid(std::string& id, const std::string& base);

class AkFiles {
public:
    // `numbered`: the name filter takes the QZAK_ files (else all others);
    // `stamps`: the files' stamps are read with them; `names`: how the host
    // spells names, for a file that has to be looked for again; `checks`:
    // each AK read is checked on the pool as well (only with more than one
    // thread).
    AkFiles(const platform::FoundFiles& found, std::string dir, bool numbered, bool stamps,
            const platform::HostNames& names, unsigned threads, CheckThreads* checks = nullptr);

    // File i of the search, held until the next take(); files are taken in
    // order, each once.
    FoundAk& take(std::size_t i) { return ahead_.take(i); }

private:
    std::size_t read(std::size_t i, FoundAk& got) const;

    const platform::FoundFiles& found_;
    const std::string dir_;
    const bool numbered_;
    const bool stamps_;
    const platform::HostNames names_;
    CheckThreads* const checks_;
    platform::ReadAhead<FoundAk> ahead_;  // last: reads until it goes
};

}  // namespace tavro
