// The drivers of the weapon data file and the weapon version file.
#include <unistd.h>

#include <algorithm>

#include "akdata/akfile.h"
#include "akdata/weaponname.h"
#include "drivers/drivers.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "run/run_context.h"
#include "weapon/weapondata.h"
#include "weapon/weapons.h"

namespace tavro::fuzz {

// WEPON.DAT through the weapon check of one AK and through the weapon list.
// An input is the AK data file's length (two bytes, low byte first), the AK
// data file, then the weapon data file, so that the fuzzer can make the
// AK's weapons match records and agree with them or not.
void drivewepon(std::string_view input) {
    std::size_t aklen = input.size() < 2 ? 0
                                         : static_cast<unsigned char>(input[0]) |
                                               static_cast<std::size_t>(static_cast<unsigned char>(input[1])) << 8;
    input.remove_prefix(std::min<std::size_t>(2, input.size()));
    std::string_view akfile = input.substr(0, aklen);
    input.remove_prefix(akfile.size());

    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.set.wepdir = scratchdir();
    ctx.files.errfile = scratchdir() + "/_TAVRO.ERR";
    ::unlink(ctx.files.errfile.c_str());
    put("WEPON.DAT", input);
    try {
        if (readak(ctx.ak, put("AK.DAT", akfile), con) != 0) return;
    } catch (const platform::ProgramExit&) {
        return;  // an ID too long ends the run before any check
    }
    int result = check_wepon(ctx, 1);
    require(result >= 0 && result <= 6, "the weapon check answers 0 or a slot when the report can be written");
    require((result != 0) == (::access(ctx.files.errfile.c_str(), F_OK) == 0),
            "the weapon check answers nonzero exactly when it wrote a finding");
    ::unlink(ctx.files.errfile.c_str());

    // The store's look-up of a base name against a scan of the records.
    const platform::Expected<const WeaponStore*> read = weaponstore(ctx, weaponpath(ctx.set.wepdir, "WEPON.DAT"));
    require(read.has_value(), "the weapon data stays readable");
    const WeaponStore* store = *read;
    auto scan = [&](const std::string& name) {
        for (std::size_t k = 0; k < store->records.size(); ++k)
            if (store->records[k].name == name) return k;
        return std::string::npos;
    };
    for (const WeaponRecord& r : store->records)
        require(store->find(r.name) == scan(r.name), "the first record of a weapon name");
    for (const WeaponSlot& w : ctx.ak.w) {
        const WeaponBase padded = weaponbase(w);
        const std::string base(padded.data(), padded.size());
        require(store->find(base) == scan(base), "the record of an AK weapon");
    }

    int listed = weplist(ctx);
    require(listed >= 0 && static_cast<std::size_t>(listed) <= input.size() / kWeaponRecordBytes,
            "the weapon list lists at most every record");
}

// WVER.$$$ as the check run reads it before the first AK.
void drivewver(std::string_view input) {
    put("WVER.$$$", input);
    platform::BufferConsole con;
    RunContext ctx(con);
    ctx.set.wepdir = scratchdir();
    readwepver(ctx);
    require(ctx.set.verset, "reading the version file sets verset");
    require(ctx.set.wepver.size() <= 16 && ctx.set.wepver.find('\0') == std::string::npos, "wepver");
}

}  // namespace tavro::fuzz
