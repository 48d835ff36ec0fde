// The catalogues read in this run. Each is read from disk once, when a check
// first needs it, and kept for every later AK: the checks then look records
// up in memory and find exactly what reading the file anew would find.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "run/run_context.h"

namespace tavro {

struct CatalogStore {
    struct Loaded {
        std::string wepdir;  // the weapon data directory it was read from
        std::string path;    // the path it was read from
        Catalog catalog;
    };
    std::array<std::optional<Loaded>, kCatalogKinds> loaded;
};

// The weapon data directory, a "\" when it does not end in one, the file name.
std::string catalogpath(const std::string& wepdir, const char* filename);

// The catalogue `kind` from the weapon data directory. A catalogue that cannot
// be read ends the program (exit status 256) after its console message.
const Catalog& usecatalog(RunContext& ctx, CatalogKind kind);

}  // namespace tavro
