// Shared pieces of the command-line tests of the weapon check, the version
// file and the weapon list: a directory with the weapon data in DATA and AK
// data files whose weapons are built from weapon data records.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "support/akfixture.h"
#include "support/catalogfixture.h"
#include "support/padded.h"
#include "support/weponfixture.h"

namespace tavro::test {

// Attack count 12, shells 2, alternative shells 3, weight 30, price 25.
inline WeponRecord datarecord(const std::string& name, const std::string& type = "射Ｐ") {
    WeponRecord r = weponrecord(name, "LR", type, 25, 30, 12, 2, 3, {90, 80, 70, 60}, {20, 18, 16}, 7);
    r.behit = 4;
    r.armour = 3;
    return r;
}

class WeaponCli : public ::testing::Test {
protected:
    // The parts catalogues beside the weapon data agree with every AK's parts.
    WeaponCli() { CatalogSet().addparts(parts).write(dir.file("DATA")); }

    void data(const std::vector<WeponRecord>& records, const std::string& version = "V1.0") {
        writebytes(dir.file("DATA/WEPON.DAT"), weponfile(records));
        writebytes(dir.file("DATA/WVER.$$$"), wverfile(version));
    }

    // An AK with the given weapons (slot, weapon), every other slot empty and
    // every place of the frame able to carry a weapon. It states the weight
    // and value of its parts and of the weapons that agree, `weight` and
    // `value`.
    void ak(const std::string& file, const std::vector<std::pair<int, AkWeapon>>& weapons, int value,
            int weight, const std::array<int, 6>& flags = {1, 1, 1, 1, 1, 1}) {
        AkFixture f;
        setparts(f, parts);
        clearweapons(f);
        setequipflags(f, flags);
        for (const auto& [slot, w] : weapons) setweapon(f, slot, w);
        f.set(field::value, std::to_string(parts.sumprice() + value));
        f.set(field::weight, std::to_string(parts.sumweight() + weight));
        writebytes(dir.file(file), f.bytes());
    }

    TavroRun run(std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"-S0", "-WDATA"});
        return runtavro(dir.path(), args);
    }

    std::string report() { return readbytes(dir.file("_TAVRO.ERR")); }
    std::string listfile() { return readbytes(dir.file("_TAVRO.LST")); }

    TempDir dir;
    AkParts parts;
};

// The list line of AK number `n` (from 1) read from a file named `base`.DAT.
inline std::string listline(int n, const std::string& base) {
    return (n < 10 ? " " : "") + std::to_string(n) + " " + col(base, 8) + " ブレイド  ／ケイ       ( KAI      ) メモ         ";
}

// An error report entry of AK number `n` from `base`.DAT.
inline std::string entry(int n, const std::string& base, const std::string& detail) {
    return crlf(listline(n, base) + "\n" + detail);
}

inline const std::string kFindings = "異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n";

}  // namespace tavro::test
