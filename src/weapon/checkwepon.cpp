// The weapon check: every fitted weapon of the AK against its record of the
// weapon data.
#include <array>
#include <string>

#include "akdata/weaponname.h"
#include "listing/errorreport.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "text/cformat.h"
#include "weapon/figures.h"
#include "weapon/mount.h"
#include "weapon/weapondata.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

bool fitted(const WeaponSlot& slot) { return !slot.name.empty() && slot.name.compare(0, 2, "　") != 0; }

// The findings of one call: the result is the slot of the last finding and
// the detail text is that of the last finding that has one.
struct Findings {
    int result = 0;
    std::string detail;

    void add(int slot, std::string text) {
        result = slot;
        detail = std::move(text);
    }
};

std::string figureline(const char* label, int slot, const std::string& name, const std::array<int16_t, 9>& values) {
    std::string line = text::cformat("AKDATA : %d)%-30s : %s :", slot, name.c_str(), label);
    for (int16_t v : values) line += text::cformat("%2d ", v);
    return line + "\n";
}

// One slot against the record that its base name found, in the order in
// which a finding replaces the one before.
void compareslot(RunContext& ctx, int number, int slotno, std::string_view base, const WeaponRecord& rec,
                 Findings& f) {
    const WeaponSlot& w = ctx.ak.w[static_cast<std::size_t>(slotno - 1)];
    const char* name = w.name.c_str();

    // The equipment check writes its own entry.
    if (check_mount(ctx, number, slotno, base) != 0) f.result = slotno;

    const std::array<char, kWeaponTypeBytes> type = datatypebytes(w.type);
    if (std::string_view(type.data(), type.size()) != rec.type) {
        f.add(slotno, text::cformat("AKDATA : %d)%-30s : 形式 : %s\n", slotno, name, w.type.c_str()));
    }

    struct Single {
        int16_t stated, official;
        const char* label;
    };
    const std::array<Single, 10> singles{{
        {w.destroy, rec.destroy, "破壊力"},
        {w.hitdown, rec.hitdown, "命中力ダウン"},
        {w.evadedown, rec.evadedown, "回避力ダウン"},
        {w.movedown, rec.movedown, "移動力ダウン"},
        {w.comdown, rec.comdown, "ＣＯＭダウン"},
        {w.sensordown, rec.sensordown, "センサーダウン"},
        {w.antibeam, rec.antibeam, "対ビーム"},
        {w.behit, rec.behit, "被弾率"},
        {w.armour, rec.armour, "装甲値"},
        {w.explode, rec.explode, "誘爆率"},
    }};
    for (const Single& s : singles) {
        if (s.stated != s.official) {
            f.add(slotno, text::cformat("AKDATA : %d)%-30s : %s : %2d\n", slotno, name, s.label, s.stated));
        }
    }

    const ExpectedFigures e = expectedfigures(rec, w);

    // Weight and price count each on its own, whatever else disagrees.
    if (w.weight == e.weight) {
        ctx.addweight(w.weight);
    } else {
        f.add(slotno, text::cformat("AKDATA : %d)%-30s : 重量 : %2d\n", slotno, name, w.weight));
    }
    if (w.price == e.price) {
        ctx.addprice(w.price);
    } else {
        f.add(slotno, text::cformat("AKDATA : %d)%-30s : 価格 : %2d\n", slotno, name, w.price));
    }

    if (w.matkaisu != e.mat || w.useshell != e.use) {
        f.add(slotno, text::cformat("AKDATA : %d)%-30s : 攻撃回数 : %3d : 同時弾数 : %3d\n", slotno, name, w.matkaisu,
                                    w.useshell));
        ctx.con.printf("mat:%d %d %d %d ak->w[j].matkaisu:%d use:%d ak->w[j].useshell:%d\n", e.mat, e.beforep,
                       e.beforeplus, e.beforediv, w.matkaisu, e.use, w.useshell);
    }

    if (w.hitrate != rec.hitrate) f.add(slotno, figureline("命中率", slotno, w.name, w.hitrate));
    if (w.power != e.power) f.add(slotno, figureline("威力  ", slotno, w.name, w.power));
}

}  // namespace

int check_wepon(RunContext& ctx, int number) {
    const std::string path = weaponpath(ctx.set.wepdir, "WEPON.DAT");
    const platform::Expected<const WeaponStore*> read = weaponstore(ctx, path);
    if (!read) {
        ctx.con.printf("武器データが見つかりません。 :%s \n", path.c_str());
        ctx.con.reason(read.failure());
        platform::exitprogram(platform::kNoData);
    }
    const WeaponStore* store = *read;

    // Each fitted slot is compared with the first record of its base name.
    // The comparisons run in the order of a scan of the file: records in
    // file order, the slots of one record in slot order; that order decides
    // which finding is reported and the order of the equipment entries.
    struct Match {
        std::size_t record = 0;
        int slotno = 0;
    };
    std::array<Match, 6> matches;
    std::array<WeaponBase, 6> bases;
    std::size_t matched = 0;
    std::array<bool, 6> missing{};
    for (std::size_t j = 0; j < missing.size(); ++j) {
        const WeaponSlot& w = ctx.ak.w[j];
        if (!fitted(w)) continue;
        WeaponBase& base = bases[j];
        weaponbase(w, base);
        std::size_t record = store->find(std::string_view(base.data(), base.size()));
        if (record == std::string::npos) {
            missing[j] = true;
            continue;
        }
        // Into record order as they come; the slots of one record stay in
        // slot order.
        std::size_t at = matched++;
        for (; at > 0 && matches[at - 1].record > record; --at) matches[at] = matches[at - 1];
        matches[at] = {record, static_cast<int>(j + 1)};
    }

    Findings f;
    for (std::size_t k = 0; k < matched; ++k) {
        const Match& m = matches[k];
        const WeaponBase& base = bases[static_cast<std::size_t>(m.slotno - 1)];
        compareslot(ctx, number, m.slotno, std::string_view(base.data(), base.size()), store->records[m.record], f);
    }

    // A weapon missing from the weapon data is only reported when nothing
    // else was found.
    if (f.result == 0) {
        for (std::size_t j = 0; j < missing.size(); ++j) {
            if (missing[j]) f.add(1, text::cformat("武器データが存在しません。 %s\n", ctx.ak.w[j].name.c_str()));
        }
    }
    if (f.result != 0 && reportfinding(ctx, number, f.detail) != 0) return -1;
    return f.result;
}

}  // namespace tavro
