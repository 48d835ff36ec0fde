// The sample tournament of samples/ copied into a test's directory: the
// game's data, the rules and the game log; the players' AK data files,
// stamped in the order they arrived; the captured mail file.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "cli/run_tavro.h"
#include "support/filetime.h"
#include "support/tempdir.h"

namespace tavro::test {

inline void copysamplerules(const TempDir& dir) {
    namespace fs = std::filesystem;
    fs::copy(fspath(samplesdir()) / "DATA", dir.file("DATA"), fs::copy_options::recursive);
    for (const char* f : {"CUP.DEF", "GAME.LOG"}) fs::copy(fspath(samplesdir()) / f, dir.file(f));
}

// The players' files arrive one a day from 12 October 2026, 20:00 UTC.
inline void copysampleentries(const TempDir& dir) {
    namespace fs = std::filesystem;
    int day = 12;
    for (const char* id : {"LANCER", "BLADE", "TITAN", "VIPER", "FALCON", "HORNET", "KAISER", "COBRA", "BARON",
                           "ARROW", "AEGIS", "RAVEN", "GHOST", "RELIC", "NITRO"}) {
        const std::string file = std::string(id) + ".DAT";
        fs::copy(fspath(samplesdir()) / file, dir.file(file));
        setmtime(dir.file(file), 2026, 10, day++, 20, 0);
    }
}

inline void copysamplemail(const TempDir& dir) {
    std::filesystem::copy(fspath(samplesdir()) / "MAIL.TXT", dir.file("MAIL.TXT"));
}

}  // namespace tavro::test
