#include "mail/workfile.h"

#include "platform/pathsplit.h"

namespace tavro {

std::optional<platform::ScratchFile> newworkfile(const RunContext& ctx, int* why) {
    const platform::PathParts parts = platform::splitpath(ctx.files.workfile);
    platform::ScratchFile::sweep(parts.drive + parts.dir, "_TAVRO", ".$$$", ctx.con.names());
    return platform::ScratchFile::create(parts.drive + parts.dir, "_TAVRO", ".$$$", ctx.con.names(), why);
}

}  // namespace tavro
