/*
 * Builds one small tournament in memory and renders it as data files, AK data and game-log lines.
 * The constructor fills the part set and the weapon records; weapon() derives an AK weapon from a
 * record, ak() puts parts and weapons into a fixture with totals summed from the same figures, and
 * writedata() writes the directory those figures are checked against. The members are public, so a
 * change to them shows only in what is built afterwards.
 */
#include "support/tournamentfixture.h"

#include <stdexcept>

#include "support/bytefile.h"

namespace tavro::test {

namespace {

std::string column(std::string s, std::size_t width) {
    // The cut is made at a byte, so a double-byte character on the edge loses its second half.
    s.resize(width, ' ');
    return s;
}

// A number right-aligned in its column; a longer one keeps its last digits.
std::string right(long v, std::size_t width) {
    std::string s = std::to_string(v);
    // A negative number that is too long loses its sign first: -12345 in five columns becomes
    // "12345".
    if (s.size() > width) return s.substr(s.size() - width);
    return std::string(width - s.size(), ' ') + s;
}

}  // namespace

Tournament::Tournament() : partsets{AkParts{}} {
    WeponRecord rifle =
        weponrecord("ライフル", "  ", "射", 1200, 60, 12, 2, 3, {60, 55, 50, 45, 40}, {30, 30, 28, 26, 24}, 5);
    rifle.behit = 3;
    WeponRecord shield = weponrecord("シールド", "  ", "盾", 400, 80, 0, 0, 0, {}, {}, 0);
    shield.behit = 15;
    shield.armour = 20;
    WeponRecord sword = weponrecord("ビームソード", "  ", "Ｂ剣", 2000, 30, 4, 1, 1, {80}, {90}, 20);
    sword.antibeam = 2;
    records = {rifle, shield, sword};
}

AkWeapon Tournament::weapon(std::size_t index, const std::string& suffix, const std::string& mount) const {
    return akweapon(records.at(index), suffix, mount);
}

AkFixture Tournament::ak(const AkParts& parts, const std::vector<AkWeapon>& weapons) const {
    // A seventh block would start at field 308 and run over the equipment flags at 320.
    if (weapons.size() > 6) throw std::invalid_argument("an AK carries at most six weapons");
    AkFixture ak;
    setparts(ak, parts);
    // Must come before the weapons are set, since it empties the names of all six slots.
    clearweapons(ak);
    for (std::size_t k = 0; k < weapons.size(); ++k) setweapon(ak, static_cast<int>(k + 1), weapons[k]);
    setequipflags(ak, {1, 1, 1, 1, 1, 1});
    // Wrapped once more, because two sums that fit can exceed 16 bits together: 20000 + 20000 is
    // stated as -25536.
    auto weight = static_cast<int16_t>(parts.sumweight() + weaponsweight(weapons));
    int32_t value = parts.sumprice() + weaponsprice(weapons);
    ak.set(field::value, std::to_string(value)).set(field::weight, std::to_string(weight));
    ak.set(field::ver, version);
    return ak;
}

void Tournament::writedata(const std::string& dir) const {
    CatalogSet catalogs;
    for (const AkParts& parts : partsets) catalogs.addparts(parts);
    catalogs.write(dir);
    writebytes(dir + "/WEPON.DAT", weponfile(records));
    writebytes(dir + "/WVER.$$$", wverfile(version));
}

int16_t weaponsweight(const std::vector<AkWeapon>& weapons) {
    int16_t sum = 0;
    for (const AkWeapon& w : weapons) sum = static_cast<int16_t>(sum + w.weight);
    return sum;
}

int32_t weaponsprice(const std::vector<AkWeapon>& weapons) {
    int32_t sum = 0;
    for (const AkWeapon& w : weapons) sum += w.price;
    return sum;
}

std::string rankingline(const std::string& name, int battles, int wins, int destroyed, int escapes, long money,
                        int place) {
    return std::string("|") + right(place, 3) + "|" + column(name, 14) + "|" + column("ｱｰﾏｰﾅｲﾄ", 16) + "|" + column("", 16) + "|" +
           right(battles, 3) + right(wins, 3) + right(destroyed, 2) + right(escapes, 2) + "|" + right(money, 5) +
           "|\n";
}

std::string moneyline(const std::string& pilot, long money, long mtl) {
    return std::string(" |") + column(pilot, 18) + "|" + column("   +1200Cr", 10) + "|" + column("", 10) + right(money, 5) + "|" +
           column("", 17) + right(mtl, 6) + "    |\n";
}

}  // namespace tavro::test
