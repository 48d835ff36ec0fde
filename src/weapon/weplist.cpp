// The weapon list of -CHK: the records of the weapon data that the type
// rules of the check settings let through.
#include <string>
#include <string_view>

#include "akdata/weaponname.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "rules/typecodes.h"
#include "text/cformat.h"
#include "text/number.h"
#include "text/sjis.h"
#include "weapon/weapondata.h"
#include "weapon/weapons.h"

namespace tavro {

namespace {

// The record's type bits: two bytes at a time from the first, while the
// unit begins with a lead byte.
TypeSet typebits(const std::string& type) {
    TypeSet work = kNoTypes;
    for (std::size_t k = 0; k + 1 < type.size(); k += 2) {
        if (!text::isleadbyte(static_cast<unsigned char>(type[k]))) break;
        auto code = static_cast<uint16_t>((static_cast<unsigned char>(type[k]) << 8) | static_cast<unsigned char>(type[k + 1]));
        typebit(work, code);
    }
    return work;
}

bool listed(const Settings& set, const TypeSet& work) {
    if (meets(work, set.bantype1) && meets(work, set.bantype2)) return false;
    if (meets(work, set.firstban1) && meets(work, set.firstban2)) return false;
    if (set.firstneed1 != kNoTypes) {
        if (!meets(work, set.firstneed1)) return false;
        if (set.firstneed2 != kAllTypes && !covers(work, set.firstneed2)) return false;
    }
    return true;
}

// A text field as "%s" prints it: up to a zero byte, if it holds one.
std::string printed(const std::string& field) { return field.substr(0, field.find('\0')); }

// A USE figure; a record without shells per attack shows 0.
int16_t pershell(int16_t mat, int16_t use) {
    return use == 0 ? int16_t{0} : text::low16(mat / use);
}

std::string line(const WeaponRecord& r) {
    std::string out = printed(r.name) + "; " + printed(r.label) + " " + printed(r.type) + " ";
    if (holdsunit(r.type, "盾")) {
        out += text::cformat(": AC  %2d ", r.armour);
        out += text::cformat(": GRD %2d\n", r.behit);
    } else {
        out += text::cformat(": DST %2d ", r.destroy);
        if (r.matkaisu != 0) {
            out += text::cformat(": USE %2d(%2d)\n", pershell(r.matkaisu, r.useshell), pershell(r.matkaisu, r.useshella));
        } else {
            out += ": USE  0( 0)\n";
        }
    }
    return out;
}

}  // namespace

int weplist(RunContext& ctx) {
    const std::string path = weaponpath(ctx.set.wepdir, "WEPON.DAT");
    const platform::Expected<const WeaponStore*> read = weaponstore(ctx, path);
    if (!read) {
        ctx.con.printf("武器データが見つかりません。:%s \n", path.c_str());
        ctx.con.reason(read.failure());
        platform::exitprogram(platform::kNoData);
    }
    const WeaponStore* store = *read;
    int count = 0;
    for (const WeaponRecord& r : store->records) {
        if (!listed(ctx.set, typebits(r.type))) continue;
        ctx.con.write(line(r));
        ++count;
    }
    return count;
}

}  // namespace tavro
