#include "driver/version.h"

#include "mailbox/mailbox.h"

// The build writes this header; a build without it (the fuzz targets', say)
// has no version to tell.
#if __has_include("tavro_version.h")
#include "tavro_version.h"
#else
#define TAVRO_VERSION "unknown"
#define TAVRO_GIT_DESCRIBE ""
#endif

namespace tavro {

std::string versiontext() {
    std::string text = "tavro " TAVRO_VERSION;
    const std::string describe = TAVRO_GIT_DESCRIBE;
    if (!describe.empty()) text += " (" + describe + ")";
    // What this build lacks, on a line of its own.
    if (!mailbox::available()) text += "\nwithout the reader of Internet mail (mbox, messages, Maildir)";
    return text;
}

}  // namespace tavro
