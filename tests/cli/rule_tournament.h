// A scratch tournament for the command-line tests of the rule and log
// checks: weapon data in DATA, AK data files and a definition file beside
// it, and the program run there with the weapon data in use.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/run_tavro.h"
#include "support/tournamentfixture.h"

namespace tavro::test {

// More fields of the AK data row, by number.
namespace akfield {
constexpr int wins = 12, battles = 13, frame = 18, frameprice = 21, speed = 342;
constexpr int target1 = 329;  // the attack target of weapon slot 1
}  // namespace akfield

// What the default AK of a Tournament with the rifle alone adds up to.
constexpr long kRiflePrice = 13990;  // parts 12790, rifle 1200
constexpr int kRifleWeight = 840;    // parts 780, rifle 60

class TournamentRun {
public:
    TournamentRun() { t.writedata(dir.file("DATA")); }

    // The tournament's AK with the given weapons.
    AkFixture ak(const std::vector<AkWeapon>& weapons) const { return t.ak(t.partsets[0], weapons); }
    AkFixture rifleak() const { return ak({t.weapon(0)}); }

    void write(const std::string& name, const std::string& bytes) { writebytes(dir.file(name), bytes); }
    void write(const std::string& name, const AkFixture& fixture) { write(name, fixture.bytes()); }

    // The unsorted list file and the weapon data: `extra` arguments follow.
    TavroRun run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"-S0", "-WDATA"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runtavro(dir.path(), args);
    }

    std::string listfile() const { return readbytes(dir.file("_TAVRO.LST")); }
    std::string errfile() const { return readbytes(dir.file("_TAVRO.ERR")); }

    TempDir dir;
    Tournament t;
};

// The list line of the fixture's AK in the file with base name `base`.
inline std::string akline(int number, const std::string& base) {
    std::string n = std::to_string(number);
    return std::string(2 - std::min<std::size_t>(2, n.size()), ' ') + n + " " + col(base, 8) +
           " ブレイド  ／ケイ       ( KAI      ) メモ         ";
}

// One error report entry of that AK.
inline std::string errentry(int number, const std::string& base, const std::string& detail) {
    return crlf(akline(number, base) + "\n" + detail);
}

inline const std::string kFindings = "異常が発見されました。異常内容の詳細は _TAVRO.ERR です。\n";

}  // namespace tavro::test
