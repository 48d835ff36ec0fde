/*
 * Writes the checks' findings to the error report and turns its result into theirs: 0 becomes 1,
 * anything else -1, so a finding is nonzero either way.
 */
#include "catalog/findings.h"

#include "listing/errorreport.h"
#include "text/cformat.h"

namespace tavro {

int writefinding(RunContext& ctx, int number, const std::string& detail) {
    return reportfinding(ctx, number, detail) == 0 ? 1 : -1;
}

int notincatalog(RunContext& ctx, int number, const std::string& name) {
    return writefinding(ctx, number, text::cformat("武器データが存在しません。 %s\n", name.c_str()));
}

}  // namespace tavro
