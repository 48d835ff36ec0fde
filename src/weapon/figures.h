// The figures an AK weapon must state, from its weapon data record and the
// suffix units of its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "akdata/akrecord.h"
#include "weapon/weapondata.h"

namespace tavro {

struct ExpectedFigures {
    int16_t mat = 0;  // attack count
    int16_t use = 0;  // shells per attack
    int16_t weight = 0;
    int16_t price = 0;
    std::array<int16_t, 9> power{};
    // The attack count before the last "Ｐ" step, before the division and
    // before the last "＋" step, shown by the console trace. A step that is
    // not taken leaves the attack count as it stood when that rule came up.
    int16_t beforep = 0;
    int16_t beforediv = 0;
    int16_t beforeplus = 0;
};

// All in 16-bit signed arithmetic, division truncating towards zero.
ExpectedFigures expectedfigures(const WeaponRecord& record, const WeaponSlot& slot);

// The slot's type letters in the weapon data's form: "Ａ", "Ｃ" and "Ｈ" read as
// "Ｘ", nothing from the first "受" on, blank-filled (or cut) to 18 bytes,
// held in place for the comparison made for every weapon.
std::array<char, kWeaponTypeBytes> datatypebytes(std::string_view type);

}  // namespace tavro
