// The weapon version file: the version of the weapon data in use, when the
// check definition file does not state it.
#include <cerrno>
#include <optional>
#include <string>

#include "platform/dirsearch.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "weapon/weapondata.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

constexpr std::size_t kVersionBytes = 16;

}  // namespace

void readwepver(RunContext& ctx) {
    const std::string path = weaponpath(ctx.set.wepdir, "WVER.$$$");
    std::optional<std::string> bytes;
    const platform::HostNames& names = ctx.con.names();
    if (!platform::findfiles(path, names).empty()) bytes = platform::readbinary(path, names);
    // A file that is found but cannot be read counts as missing: the rule
    // check must not run without the version it was asked to enforce.
    if (!bytes) {
        ctx.con.write("武器バージョンファイルが見つかりません。 \n");
        // What the search passed over (a directory, say) is no file either.
        const int err = platform::readerror(path, names);
        ctx.con.reason(path, err != 0 ? err : ENOENT);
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
