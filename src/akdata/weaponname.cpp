#include "akdata/weaponname.h"

#include <algorithm>

#include "text/sjis.h"

namespace tavro {

bool holdsunit(std::string_view text, std::string_view unit) {
    for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
        if (text::unitat(text, k, unit)) return true;
    }
    return false;
}

bool issuffixunit(std::string_view unit, std::string_view type) {
    if (unit.size() != 2) return false;
    if (text::unitat(unit, 0, "Ａ") || text::unitat(unit, 0, "＋") || text::unitat(unit, 0, "  ")) return true;
    return text::unitat(unit, 0, "Ｐ") && holdsunit(type, "Ｐ");
}

std::string_view::size_type suffixstart(std::string_view name, std::string_view type) {
    // The name is looked at from its end, two bytes at a time, down to the
    // unit that starts at offset 0, which is never dropped. In a name of odd
    // length the units start at odd offsets: the unit at offset 1 may be
    // dropped, and the single byte before it stays.
    std::size_t end = name.size();
    while (end > 2 && issuffixunit(name.substr(end - 2, 2), type)) end -= 2;
    return end;
}

void weaponbase(const WeaponSlot& slot, WeaponBase& base) {
    const std::string_view name = std::string_view(slot.name).substr(0, suffixstart(slot.name, slot.type));
    base.fill(' ');
    std::copy_n(name.begin(), std::min(name.size(), base.size()), base.begin());
}

WeaponBase weaponbase(const WeaponSlot& slot) {
    WeaponBase base;
    weaponbase(slot, base);
    return base;
}

}  // namespace tavro
