/*
 * Turns weapon figures into the bytes of the weapon data file and into the fields of an AK's
 * weapon slots, so that the two agree. A record is written by bytes() and joined to others by
 * weponfile(); akweapon() derives from the same record what an AK states for a given suffix, and
 * setweapon() spreads that over a slot's fields. stated() swaps the derived figures for given
 * ones. Figures are held in 16 bits and wrap.
 */
#include "support/weponfixture.h"

#include <string_view>
#include <utility>

namespace tavro::test {

namespace {

void put16(std::string& rec, std::size_t offset, int16_t value) {
    // Unsigned, so that the shift below brings in no sign bits: -2 is 0xFFFE and is written as FE
    // FF.
    auto v = static_cast<uint16_t>(value);
    rec[offset] = static_cast<char>(v & 0xFF);
    rec[offset + 1] = static_cast<char>(v >> 8);
}

void puttext(std::string& rec, std::size_t offset, std::size_t width, const std::string& text) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    // The field has exactly `width` bytes by now, so the record keeps its length and later offsets
    // stay right.
    rec.replace(offset, width, field);
}

// Cannot split a character: a blank is 0x20, which is never the second byte of a Shift-JIS pair.
std::string trimblanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int16_t to16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Compares at even offsets only, so the second byte of one character and the first of the next are
// not taken for `unit`. One single-byte character in the text shifts every pair after it.
bool holds(std::string_view text, std::string_view unit) {
    for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
        if (text.substr(k, 2) == unit) return true;
    }
    return false;
}

}  // namespace

std::string WeponRecord::bytes() const {
    // Filling the whole record first gives the gaps between fields their byte; the writes below
    // cover the rest.
    std::string rec(180, unread);
    puttext(rec, 2, 30, name);
    puttext(rec, 32, 2, label);
    puttext(rec, 34, 18, type);
    put16(rec, 52, price);
    put16(rec, 54, weight);
    put16(rec, 58, matkaisu);
    put16(rec, 60, useshell);
    put16(rec, 62, useshella);
    for (std::size_t k = 0; k < 9; ++k) {
        put16(rec, 64 + 2 * k, hitrate[k]);
        put16(rec, 82 + 2 * k, power[k]);
    }
    put16(rec, 100, destroy);
    put16(rec, 102, hitdown);
    put16(rec, 104, evadedown);
    put16(rec, 106, movedown);
    put16(rec, 108, comdown);
    put16(rec, 110, sensordown);
    put16(rec, 112, antibeam);
    put16(rec, 114, behit);
    put16(rec, 116, armour);
    put16(rec, 118, explode);
    return rec;
}

WeponRecord weponrecord(std::string name, std::string label, std::string type, int16_t price, int16_t weight,
                        int16_t matkaisu, int16_t useshell, int16_t useshella, const std::array<int16_t, 9>& hitrate,
                        const std::array<int16_t, 9>& power, int16_t destroy) {
    WeponRecord r;
    r.name = std::move(name);
    r.label = std::move(label);
    r.type = std::move(type);
    r.price = price;
    r.weight = weight;
    r.matkaisu = matkaisu;
    r.useshell = useshell;
    r.useshella = useshella;
    r.hitrate = hitrate;
    r.power = power;
    r.destroy = destroy;
    return r;
}

std::string weponfile(const std::vector<WeponRecord>& records) {
    std::string out;
    for (const WeponRecord& r : records) out += r.bytes();
    return out;
}

std::string wverfile(const std::string& version, const std::string& rest) { return version + rest; }

std::vector<std::string> AkWeapon::fields() const {
    std::vector<std::string> f{name, mount, type, std::to_string(matkaisu), std::to_string(useshell)};
    for (int16_t v : hitrate) f.push_back(std::to_string(v));
    for (int16_t v : power) f.push_back(std::to_string(v));
    // The order here is the file's, not that of the struct's members; swapping two entries would
    // put figures into each other's fields.
    for (int16_t v : {destroy, hitdown, evadedown, movedown, armour, explode, behit, antibeam, weight, price}) {
        f.push_back(std::to_string(v));
    }
    f.push_back("0");  // two spare figures
    f.push_back("0");
    f.push_back(std::to_string(comdown));
    f.push_back(std::to_string(sensordown));
    f.push_back("0");  // a field no reader keeps
    f.push_back(std::to_string(usecount));
    return f;
}

AkWeapon akweapon(const WeponRecord& record, const std::string& suffix, const std::string& mount,
                  const std::string& type) {
    AkWeapon w;
    w.name = trimblanks(record.name) + suffix;
    w.mount = mount;
    w.type = type.empty() ? trimblanks(record.type) : type;
    w.hitrate = record.hitrate;
    w.destroy = record.destroy;
    w.hitdown = record.hitdown;
    w.evadedown = record.evadedown;
    w.movedown = record.movedown;
    w.armour = record.armour;
    w.explode = record.explode;
    w.behit = record.behit;
    w.antibeam = record.antibeam;
    w.comdown = record.comdown;
    w.sensordown = record.sensordown;

    int16_t mat = record.matkaisu;
    int16_t use = record.useshell;
    int16_t weight = record.weight;
    int16_t price = record.price;
    std::array<int16_t, 9> power = record.power;
    // Taken from the type the AK states, so a `type` argument can switch the rule on or off
    // whatever the record says.
    const bool ptype = holds(w.type, "Ｐ");
    for (std::size_t k = 0; k + 1 < suffix.size(); k += 2) {
        std::string_view unit = std::string_view(suffix).substr(k, 2);
        if (unit == "Ｐ" && ptype) {
            // Two thirds of the attacks, rounded toward zero: 12 becomes 8. The doubling wraps
            // before the division.
            mat = to16(to16(mat * 2) / 3);
            for (int16_t& p : power) {
                // A range with power 0 stays at 0 instead of gaining 2.
                if (p != 0) p = to16(p + 2);
            }
        }
    }
    // Looks through the whole name, so an "Ａ" in the base name selects these shells too, not just
    // one in the suffix.
    if (holds(w.name, "Ａ")) use = record.useshella;
    // The record's count becomes attacks by dividing by the shells each one uses; weapons that use
    // none skip the division by zero.
    if (use != 0) mat = to16(mat / use);
    // Runs after the division, as rounding makes the order matter: 5 over 2 shells gives 2, then
    // 4, while doubling first would give 5. Each "＋" counts again. The rifle with 12, 3 shells for
    // "Ａ", weight 60 and price 1200 becomes, as "Ａ＋", 4 and then 8 attacks, weight 120, price
    // 1800.
    for (std::size_t k = 0; k + 1 < w.name.size(); k += 2) {
        if (std::string_view(w.name).substr(k, 2) != "＋") continue;
        mat = to16(mat * 2);
        weight = to16(weight * 2);
        price = to16(to16(price * 3) / 2);
    }
    w.matkaisu = mat;
    w.useshell = use;
    w.weight = weight;
    w.price = price;
    w.power = power;
    return w;
}

AkWeapon stated(const WeponRecord& record, const std::string& suffix, int mat, int use, int weight, int price,
                int powerbonus) {
    AkWeapon w = akweapon(record, suffix);
    w.matkaisu = to16(mat);
    w.useshell = to16(use);
    w.weight = to16(weight);
    w.price = to16(price);
    // Starts again from the record, dropping any raise akweapon made, so that only `powerbonus`
    // counts.
    w.power = record.power;
    for (int16_t& p : w.power) {
        if (p != 0) p = to16(p + powerbonus);
    }
    return w;
}

WeponRecord weponrecord(const AkWeapon& weapon) {
    WeponRecord r;
    copyfigures(weapon, r);
    // An AK weapon has a single shell count. Without this copy, a name holding "Ａ" would get 0
    // shells from akweapon and skip the division.
    r.useshella = weapon.useshell;
    return r;
}

AkFixture& setweapon(AkFixture& ak, int slot, const AkWeapon& weapon) {
    std::vector<std::string> f = weapon.fields();
    // Slot 1 fills fields 74 to 112 and slot 2 starts at 113, so neighbouring blocks do not
    // overlap.
    for (std::size_t k = 0; k < f.size(); ++k) ak.set(akweaponfield(slot) + static_cast<int>(k), f[k]);
    return ak;
}

AkFixture& clearweapons(AkFixture& ak) {
    // Only the first field of each block, the name, is emptied; the other 38 keep their values.
    for (int slot = 1; slot <= 6; ++slot) ak.set(akweaponfield(slot), "");
    return ak;
}

AkFixture& setequipflags(AkFixture& ak, const std::array<int, 6>& flags) {
    for (std::size_t k = 0; k < flags.size(); ++k) ak.set(akequipfield + static_cast<int>(k), std::to_string(flags[k]));
    return ak;
}

}  // namespace tavro::test
