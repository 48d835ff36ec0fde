// Builders of the weapon data for tests, benchmarks and sample data: records
// of the weapon data file WEPON.DAT (180 bytes, every field at its offset),
// the weapon version file WVER.$$$, and the weapon blocks of AK data files
// that agree with a record. Plain C++: no test framework needed.
//
//   WeponRecord rifle = weponrecord("ライフル", "LR", "射", 1200, 60, 12, 2, 3,
//                                   {60, 55, 50}, {30, 28, 26}, 5);
//   rifle.behit = 3;                        // the other fields by name
//   writebytes(dir + "/WEPON.DAT", weponfile({rifle, ...}));
//   AkWeapon w = akweapon(rifle, "Ａ＋");   // the AK's "ライフルＡ＋"
//   setweapon(ak, 1, w);                    // into an AkFixture, slot 1
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/akfixture.h"

namespace tavro::test {

// One weapon data record. Texts are filled with ASCII blanks to their width
// (or cut to it) when the record is written.
struct WeponRecord {
    std::string name;          // offset 2, 30 bytes: the base weapon name
    std::string label = "  ";  // offset 32, 2 bytes
    std::string type;          // offset 34, 18 bytes: full-width type letters
    int16_t price = 0;         // offset 52
    int16_t weight = 0;        // offset 54
    int16_t matkaisu = 0;      // offset 58: attack count
    int16_t useshell = 0;      // offset 60: shells per attack
    int16_t useshella = 0;     // offset 62: shells per attack of an "Ａ" weapon
    std::array<int16_t, 9> hitrate{};  // offset 64
    std::array<int16_t, 9> power{};    // offset 82
    int16_t destroy = 0;     // offset 100
    int16_t hitdown = 0;     // offset 102
    int16_t evadedown = 0;   // offset 104
    int16_t movedown = 0;    // offset 106
    int16_t comdown = 0;     // offset 108
    int16_t sensordown = 0;  // offset 110
    int16_t antibeam = 0;    // offset 112
    int16_t behit = 0;       // offset 114
    int16_t armour = 0;      // offset 116
    int16_t explode = 0;     // offset 118
    // The byte written where no reader looks: offsets 0-1, 56-57, 120-179.
    char unread = '\0';

    std::string bytes() const;  // exactly 180 bytes, numbers low byte first
};

// A record of the figures every weapon states: its name, label and type
// letters, price, weight, attack count, shells per attack (of a plain and of
// an "Ａ" weapon), hit rate and power by range, and destroy. Every other
// figure is 0.
WeponRecord weponrecord(std::string name, std::string label, std::string type, int16_t price, int16_t weight,
                        int16_t matkaisu, int16_t useshell, int16_t useshella, const std::array<int16_t, 9>& hitrate,
                        const std::array<int16_t, 9>& power, int16_t destroy);

// The records one after another: a whole WEPON.DAT.
std::string weponfile(const std::vector<WeponRecord>& records);

// The weapon version file: the version text, then `rest` (bytes that no
// reader looks at when the version fills the first 16).
std::string wverfile(const std::string& version, const std::string& rest = "");

// One weapon slot as an AK data file states it: the 39 fields of its block.
struct AkWeapon {
    std::string name;
    std::string mount = "右手";
    std::string type;
    int16_t matkaisu = 0;
    int16_t useshell = 0;
    std::array<int16_t, 9> hitrate{};
    std::array<int16_t, 9> power{};
    int16_t destroy = 0;
    int16_t hitdown = 0;
    int16_t evadedown = 0;
    int16_t movedown = 0;
    int16_t armour = 0;
    int16_t explode = 0;
    int16_t behit = 0;
    int16_t antibeam = 0;
    int16_t weight = 0;
    int16_t price = 0;
    int16_t comdown = 0;
    int16_t sensordown = 0;
    int16_t usecount = 0;

    std::vector<std::string> fields() const;  // the 39 texts in file order
};

// The first field number of weapon slot `slot` (1 to 6) in the data row.
constexpr int akweaponfield(int slot) { return 74 + 39 * (slot - 1); }
// The first of the nine equipment flags (right hand first).
constexpr int akequipfield = 320;

// The AK weapon that agrees with `record` when it is named the record's
// base name (trailing blanks dropped) followed by `suffix`, a run of the
// suffix units "Ａ", "＋", "Ｐ" and two blanks. Attack count, shells,
// weight, price and power follow the suffix rules ("Ｐ" counts only when
// `type` holds "Ｐ"); every other figure is the record's. `type` defaults
// to the record's type letters without their blanks.
AkWeapon akweapon(const WeponRecord& record, const std::string& suffix = "", const std::string& mount = "右手",
                  const std::string& type = "");

// akweapon(record, suffix) stating the attack count, shells, weight and
// price given, and the record's power values, those that are not 0 raised
// by `powerbonus`: the figures a test fixes itself for the suffix rules,
// rather than have them worked out by akweapon's copy of those rules.
AkWeapon stated(const WeponRecord& record, const std::string& suffix, int mat, int use, int weight, int price,
                int powerbonus = 0);

// Copies the name, type letters and figures of `weapon` into a weapon data
// record or an AK reader's weapon slot: every field the two name alike.
template <class Weapon>
void copyfigures(const AkWeapon& weapon, Weapon& to) {
    to.name = weapon.name;
    to.type = weapon.type;
    to.price = weapon.price;
    to.weight = weapon.weight;
    to.matkaisu = weapon.matkaisu;
    to.useshell = weapon.useshell;
    to.hitrate = weapon.hitrate;
    to.power = weapon.power;
    to.destroy = weapon.destroy;
    to.hitdown = weapon.hitdown;
    to.evadedown = weapon.evadedown;
    to.movedown = weapon.movedown;
    to.comdown = weapon.comdown;
    to.sensordown = weapon.sensordown;
    to.antibeam = weapon.antibeam;
    to.behit = weapon.behit;
    to.armour = weapon.armour;
    to.explode = weapon.explode;
}

// The record that a weapon without suffix units agrees with.
WeponRecord weponrecord(const AkWeapon& weapon);

// Writes `weapon` into slot `slot` (1 to 6) of the fixture.
AkFixture& setweapon(AkFixture& ak, int slot, const AkWeapon& weapon);
// Empties the names of all six weapon slots (a plain AkFixture names them "0").
AkFixture& clearweapons(AkFixture& ak);
// Sets the six equipment flags that the mount check reads (right hand,
// left hand, right arm, left arm, right shoulder, left shoulder).
AkFixture& setequipflags(AkFixture& ak, const std::array<int, 6>& flags);

}  // namespace tavro::test
