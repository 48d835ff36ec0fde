// A tournament whose files agree with each other, for command-line tests and
// the benchmark: one weapon data directory (the nine parts catalogues,
// WEPON.DAT and the weapon version file), AK data files built from its parts
// and weapons, and the lines of a game log. Plain C++, no test framework.
//
//   Tournament t;                                  // one part set, three weapons
//   t.writedata(dir + "/DATA");                    // run with -WDATA
//   writebytes(dir + "/A.DAT", t.ak(t.partsets[0], {t.weapon(0)}).bytes());
#pragma once

#include <string>
#include <vector>

#include "support/akfixture.h"
#include "support/catalogfixture.h"
#include "support/weponfixture.h"

namespace tavro::test {

class Tournament {
public:
    // One complete part set and three weapons: a rifle (射), a shield (盾,
    // never fired) and a beam sword (Ｂ剣).
    Tournament();

    std::vector<AkParts> partsets;     // each gets one record in every catalogue
    std::vector<WeponRecord> records;  // the weapon data, in file order
    std::string version = "V1.0";      // the weapon version file's text

    // The AK weapon of record `index`, named with `suffix` (see akweapon).
    AkWeapon weapon(std::size_t index, const std::string& suffix = "", const std::string& mount = "右手") const;

    // An AK with these parts and weapons (slots 1 on, the others empty), all
    // six mounting places free, the weapon version above, and the value and
    // weight that the catalogue and weapon checks add up for it.
    AkFixture ak(const AkParts& parts, const std::vector<AkWeapon>& weapons) const;

    // The weapon data directory, created when missing.
    void writedata(const std::string& dir) const;
};

// What the checks add up for an AK's weapons: weights wrap at 16 bits and
// each price is added as a 16-bit number.
int16_t weaponsweight(const std::vector<AkWeapon>& weapons);
int32_t weaponsprice(const std::vector<AkWeapon>& weapons);

// Lines of a game log, each ending in a line feed. A ranking line has its
// bars at 0, 4, 19, 36, 53, 64 and 70 and names the AK in 14 bytes; a money
// line has its bars at 1, 20, 31, 47 and 75 and names the pilot in 18 bytes.
// Names are written as given, filled with blanks or cut to their column.
std::string rankingline(const std::string& name, int battles, int wins, int destroyed, int escapes, long money,
                        int place = 1);
std::string moneyline(const std::string& pilot, long money, long mtl);

}  // namespace tavro::test
