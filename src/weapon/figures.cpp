#include "weapon/figures.h"

#include <string_view>

#include "akdata/weaponname.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

using text::low16;

ExpectedFigures expectedfigures(const WeaponRecord& record, const WeaponSlot& slot) {
    const std::string_view name = slot.name;
    ExpectedFigures e;
    e.mat = record.matkaisu;
    e.use = record.useshell;
    e.weight = record.weight;
    e.price = record.price;
    e.power = record.power;

    // "Ｐ" among the trailing suffix units (a suffix only with a "Ｐ" type).
    e.beforep = e.mat;
    for (std::size_t k = suffixstart(name, slot.type); k + 2 <= name.size(); k += 2) {
        if (!text::unitat(name, k, "Ｐ")) continue;
        e.beforep = e.mat;
        e.mat = low16(low16(e.mat * 2) / 3);
        for (int16_t& p : e.power) {
            if (p != 0) p = low16(p + 2);
        }
    }

    // "Ａ" anywhere in the name takes the alternative shells.
    if (holdsunit(name, "Ａ")) e.use = record.useshella;

    e.beforediv = e.mat;
    if (e.use != 0) e.mat = low16(e.mat / e.use);

    // Each "＋" anywhere in the name doubles attack count and weight and
    // raises the price by half.
    e.beforeplus = e.mat;
    for (std::size_t k = 0; k + 1 < name.size(); k += 2) {
        if (!text::unitat(name, k, "＋")) continue;
        e.beforeplus = e.mat;
        e.mat = low16(e.mat * 2);
        e.weight = low16(e.weight * 2);
        e.price = low16(low16(e.price * 3) / 2);
    }
    return e;
}

std::array<char, kWeaponTypeBytes> datatypebytes(std::string_view type) {
    std::array<char, kWeaponTypeBytes> out;
    out.fill(' ');
    std::size_t n = 0;
    for (std::size_t k = 0; k < type.size() && n < out.size(); k += 2) {
        std::string_view unit = type.substr(k, 2);
        if (text::unitat(type, k, "受")) break;
        if (text::unitat(type, k, "Ａ") || text::unitat(type, k, "Ｃ") || text::unitat(type, k, "Ｈ")) unit = "Ｘ";
        for (char c : unit) {
            if (n < out.size()) out[n++] = c;
        }
    }
    return out;
}

}  // namespace tavro
