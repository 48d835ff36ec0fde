/*
 * Turns the bytes of a weapon data file into records and holds them in ctx.stores.weapons for
 * later calls. weaponstore hands back the held store when the path matches; otherwise it reads the
 * file, has parseweapons cut it at fixed offsets and indexes the names, after which find answers
 * with a position in records. Names keep their blank fill, so a lookup needs the padded name.
 * Reading another path replaces the store, so a pointer returned earlier must not be used after
 * that.
 */
#include "weapon/weapondata.h"

#include <cstring>
#include <memory>

#include "platform/files.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// Going through unsigned char keeps a byte above 0x7F from spreading its sign into the other half:
// FE FF gives 0xFFFE, which is -2.
int16_t number(std::string_view rec, std::size_t offset) {
    auto lo = static_cast<unsigned char>(rec[offset]);
    auto hi = static_cast<unsigned char>(rec[offset + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

template <std::size_t N>
void numbers(std::string_view rec, std::size_t offset, std::array<int16_t, N>& out) {
    for (std::size_t k = 0; k < N; ++k) out[k] = number(rec, offset + 2 * k);
}

// Needs a whole record, since number() does not check its offsets. Each array of nine figures
// takes 18 bytes: hitrate fills 64 to 81 and power starts at 82. Bytes 0-1, 56-57 and those from
// 120 on are not kept.
WeaponRecord parserecord(std::string_view rec) {
    WeaponRecord r;
    r.name = std::string(rec.substr(2, 30));
    r.label = std::string(rec.substr(32, 2));
    r.type = std::string(rec.substr(34, kWeaponTypeBytes));
    r.price = number(rec, 52);
    r.weight = number(rec, 54);
    r.matkaisu = number(rec, 58);
    r.useshell = number(rec, 60);
    r.useshella = number(rec, 62);
    numbers(rec, 64, r.hitrate);
    numbers(rec, 82, r.power);
    r.destroy = number(rec, 100);
    r.hitdown = number(rec, 102);
    r.evadedown = number(rec, 104);
    r.movedown = number(rec, 106);
    r.comdown = number(rec, 108);
    r.sensordown = number(rec, 110);
    r.antibeam = number(rec, 112);
    r.behit = number(rec, 114);
    r.armour = number(rec, 116);
    r.explode = number(rec, 118);
    return r;
}

}  // namespace

std::vector<WeaponRecord> parseweapons(std::string_view bytes) {
    std::vector<WeaponRecord> records;
    records.reserve(bytes.size() / kWeaponRecordBytes);
    for (std::size_t at = 0; at + kWeaponRecordBytes <= bytes.size(); at += kWeaponRecordBytes) {
        records.push_back(parserecord(bytes.substr(at, kWeaponRecordBytes)));
    }
    return records;
}

// Every AK's every weapon is looked up: the 30 bytes of a name are mixed
// eight at a time.
std::size_t WeaponStore::NameHash::operator()(std::string_view name) const {
    uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    // A 30-byte name leaves 6 bytes after three words. Starting from zero fixes the two unused
    // bytes, so equal names hash alike.
    uint64_t rest = 0;
    std::memcpy(&rest, name.data() + at, name.size() - at);
    h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t WeaponStore::find(std::string_view name) const {
    auto it = firstbyname.find(name);
    return it == firstbyname.end() ? std::string::npos : it->second;
}

std::string weaponpath(const std::string& wepdir, std::string_view file) {
    return text::withbackslash(wepdir).append(file);
}

platform::Expected<const WeaponStore*> weaponstore(RunContext& ctx, const std::string& path) {
    std::shared_ptr<WeaponStore>& store = ctx.stores.weapons;
    if (store && store->path == path) return store.get();
    // While ctx.held is set no file is opened: a store not already there is signalled by this
    // exception, not by a returned failure.
    if (ctx.held) throw InputNotRead{};
    platform::Expected<std::string> bytes = platform::readbinary(path, ctx.con.names());
    if (!bytes) return bytes.failure();
    // Built aside and moved into place last, so a failed read leaves the earlier store as it was.
    auto fresh = std::make_shared<WeaponStore>();
    fresh->path = path;
    fresh->records = parseweapons(*bytes);
    // emplace keeps the first record of a name: a later record with the same
    // name is never compared with an AK's weapon.
    for (std::size_t k = 0; k < fresh->records.size(); ++k) fresh->firstbyname.emplace(fresh->records[k].name, k);
    store = std::move(fresh);
    return static_cast<const WeaponStore*>(store.get());
}

}  // namespace tavro
