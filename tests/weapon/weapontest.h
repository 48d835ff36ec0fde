// Shared pieces of the weapon tests: a run context whose weapon data
// directory and error report lie in a scratch directory.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "run/run_context.h"
#include "support/akdatafixture.h"
#include "support/tempdir.h"
#include "support/weponfixture.h"

namespace tavro::test {

// An AK weapon slot as the AK reader would fill it from `w`.
inline WeaponSlot slotof(const AkWeapon& w) {
    WeaponSlot s;
    copyfigures(w, s);
    s.mount = w.mount;
    s.usecount = w.usecount;
    return s;
}

// A record with a figure in every field, so that a field read from the
// wrong place shows.
inline WeponRecord rifle(const std::string& name = "ライフル") {
    WeponRecord r = weponrecord(name, "LR", "射Ｘ", 25, 30, 12, 2, 3, {90, 80, 70, 60, 50, 40, 30}, {20, 20, 18, 16}, 7);
    r.hitdown = 1;
    r.evadedown = 2;
    r.movedown = 3;
    r.comdown = 4;
    r.sensordown = 5;
    r.antibeam = 6;
    r.behit = 8;
    r.armour = 9;
    r.explode = 10;
    return r;
}

class WeaponRun {
public:
    WeaponRun() : ctx(con) {
        ctx.set.wepdir = dir.path();
        ctx.set.wepmode = WepMode::inuse;
        ctx.files.errfile = dir.file("_TAVRO.ERR");
        plainakdata(ctx.ak);
        ctx.ak.equipflag = {1, 1, 1, 1, 1, 1, 0, 0, 0};
    }

    void data(const std::vector<WeponRecord>& records) { writebytes(dir.file("WEPON.DAT"), weponfile(records)); }
    void weapon(int slot, const AkWeapon& w) { ctx.ak.w[static_cast<std::size_t>(slot - 1)] = slotof(w); }
    std::string report() const { return readbytes(dir.file("_TAVRO.ERR")); }
    const std::string& console() const { return con.output(); }

    // One error report entry of the plain AK as number 0: its list line,
    // then `detail`.
    std::string entry(const std::string& detail) const { return plainakentry(detail); }

    TempDir dir;
    platform::BufferConsole con;
    RunContext ctx;
};

}  // namespace tavro::test
