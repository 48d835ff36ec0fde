/*
 * Makes the scratch file, taking only the drive and folder from the configured work file path.
 */
#include "mail/workfile.h"

#include "platform/pathsplit.h"

namespace tavro {

platform::Expected<platform::ScratchFile> newworkfile(const RunContext& ctx) {
    const platform::PathParts parts = platform::splitpath(ctx.files.workfile);
    platform::ScratchFile::sweep(parts.drive + parts.dir, "_TAVRO", ".$$$", ctx.con.names());
    platform::Expected<platform::ScratchFile> made =
        platform::ScratchFile::create(parts.drive + parts.dir, "_TAVRO", ".$$$", ctx.con.names());
    // The failure goes out under the configured name, not that of the scratch file.
    if (!made) return made.failure().as(ctx.files.workfile);
    return made;
}

}  // namespace tavro
