// The weapon data file WEPON.DAT: 180-byte records, read once per run and
// kept in the run's WeaponStore.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/filefailure.h"
#include "run/run_context.h"

namespace tavro {

constexpr std::size_t kWeaponRecordBytes = 180;
constexpr std::size_t kWeaponTypeBytes = 18;

// One record as the file holds it. Texts keep all their bytes (blank-filled,
// not terminated); numbers are 16-bit, low byte first.
struct WeaponRecord {
    std::string name;   // 30 bytes: the base weapon name
    std::string label;  // 2 bytes, shown by the weapon list only
    std::string type;   // 18 bytes: nine full-width type letters
    int16_t price = 0;
    int16_t weight = 0;
    int16_t matkaisu = 0;
    int16_t useshell = 0;
    int16_t useshella = 0;  // shells per attack of an "Ａ" weapon
    std::array<int16_t, 9> hitrate{};
    std::array<int16_t, 9> power{};
    int16_t destroy = 0;
    int16_t hitdown = 0;
    int16_t evadedown = 0;
    int16_t movedown = 0;
    int16_t comdown = 0;
    int16_t sensordown = 0;
    int16_t antibeam = 0;
    int16_t behit = 0;
    int16_t armour = 0;
    int16_t explode = 0;
};

// Every whole record of the file's bytes, in file order; a shorter last
// record is left out.
std::vector<WeaponRecord> parseweapons(std::string_view bytes);

// The weapon data as read from one path, with each base name's first record
// in file order, so an AK's weapons are found without a scan of the file.
struct WeaponStore {
    std::string path;
    std::vector<WeaponRecord> records;
    // Looked up by a view of the name, without a string made for it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstbyname;

    // The index of the first record whose 30-byte name is `name`, or npos.
    std::size_t find(std::string_view name) const;
};

// The path of a file in the weapon data directory: "\" put between them
// when the directory does not end in one; an empty directory names the
// current directory.
std::string weaponpath(const std::string& wepdir, std::string_view file);

// The weapon data file at `path`, read from disk the first time it is asked
// for in the run; the failure when it cannot be read.
platform::Expected<const WeaponStore*> weaponstore(RunContext& ctx, const std::string& path);

}  // namespace tavro
