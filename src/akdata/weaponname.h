// The parts of an AK weapon's name: the base name of the weapon data and the
// suffix units that stand for modified versions of it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "akdata/akrecord.h"

namespace tavro {

constexpr std::size_t kWeaponNameBytes = 30;

// True when the two-byte unit `unit` is a suffix unit of a weapon whose type
// letters are `type`: "Ａ", "＋", two ASCII blanks, and "Ｐ" only when the
// type holds a "Ｐ" unit.
bool issuffixunit(std::string_view unit, std::string_view type);

// Where the trailing suffix units of `name` begin (name.size() when there
// are none): units are taken from the end two bytes at a time, and the first
// unit of the name is never one of them.
std::string_view::size_type suffixstart(std::string_view name, std::string_view type);

// The slot's name without its trailing suffix units, filled with ASCII blanks
// to 30 bytes (a longer name is cut to 30).
using WeaponBase = std::array<char, kWeaponNameBytes>;
WeaponBase weaponbase(const WeaponSlot& slot);
// The same written into `base` where it is wanted: copying a name just made
// byte by byte costs more than making it.
void weaponbase(const WeaponSlot& slot, WeaponBase& base);

// True when some two-byte unit of `text`, stepping from its first byte, is
// the two bytes of `unit`.
bool holdsunit(std::string_view text, std::string_view unit);

}  // namespace tavro
