// The weapon version file: the version of the weapon data in use, when the
// check definition file does not state it.
#include <cerrno>
#include <optional>
#include <string>

#include "platform/dirsearch.h"
#include "platform/exit.h"
#include "platform/fdio.h"
#include "platform/files.h"
#include "platform/readopen.h"
#include "weapon/weapondata.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

constexpr std::size_t kVersionBytes = 16;

}  // namespace

void readwepver(RunContext& ctx) {
    const std::string path = weaponpath(ctx.set.wepdir, "WVER.$$$");
    const platform::HostNames& names = ctx.con.names();
    const bool found = !platform::findfiles(path, names).empty();
    platform::Expected<std::string> bytes = platform::Failure(path, ENOENT);
    if (found) bytes = platform::readbinary(path, names);
    // A file that is found but cannot be read counts as missing: the rule
    // check must not run without the version it was asked to enforce.
    if (!bytes) {
        ctx.con.write("武器バージョンファイルが見つかりません。 \n");
        // What the search passed over (a directory, say) is no file either,
        // and what it is tells why; anything that opens is still missing.
        platform::Failure why = bytes.failure();
        if (!found) {
            const platform::Expected<int> fd = platform::openforreading(path, names);
            if (fd) {
                platform::closefd(*fd);
            } else {
                why = fd.failure();
            }
        }
        ctx.con.reason(why);
        platform::exitprogram(platform::kNoData);
    }
    // The version is a text of the file's first 16 bytes; a zero byte, or
    // the end of a shorter file, ends it.
    std::string version = bytes->substr(0, kVersionBytes);
    version = version.substr(0, version.find('\0'));
    ctx.set.wepver = std::move(version);
    ctx.set.verset = true;
}

}  // namespace tavro
