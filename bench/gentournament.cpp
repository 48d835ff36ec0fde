// Writes a synthetic tournament for the benchmark into a scratch folder:
//
//   DIR/DATA/   the nine parts catalogues (40 part sets), WEPON.DAT of 1,000
//               records and the weapon version file
//   DIR/AK/     N AK data files that pass every check (A0000001.DAT ...) and
//               a few that fail (F0000001.DAT ...)
//   DIR/CUP.DEF a definition file with limits, type lines and a name list
//   DIR/GAME.LOG a game log of 10,000 lines that every passing AK agrees with
//
// Usage: gentournament DIR N
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/bytefile.h"
#include "support/tournamentfixture.h"

namespace {

using namespace tavro::test;

constexpr int kPartSets = 40;
constexpr int kRecords = 1000;
constexpr int kBannedRecords = 10;   // the last records: names the cup bans
constexpr int kSmokeRecords = 10;    // before them: the type the cup bans
constexpr int kAkNames = 4000;       // AKs of the same name are built alike
constexpr int kLogLines = 10000;

std::string num(const char* fmt, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Full-width digits, for names that must be double-byte characters only.
std::string widedigits(int v, int width) {
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string out;
    for (int k = 0, d = 1; k < width; ++k, d *= 10) out.insert(0, digits[(v / d) % 10]);
    return out;
}

// Names of one part set differ from those of every other set in their
// last characters, so that no name begins another (catalogues match names
// by their start).
AkParts partset(int i) {
    AkParts p;
    p.com = "ＣＯＭ" + num("%03d", i);
    p.comlevel = 1 + i % 9, p.comweight = 10 + i, p.comprice = 1000 + 10 * i;
    p.md = "ＭＤ" + widedigits(i, 2);
    p.mdlevel = 1 + i % 5, p.mdattack = i % 10, p.mddefence = (i * 3) % 10, p.mdprice = 1500 + 5 * i;
    p.armourname = "装甲" + num("%03d", i);
    p.armourprice = 3 + i % 5, p.armourweight = 1 + i % 3;
    p.armourval = {10 + i % 7, 10, 12, 12, 8 + i % 3, 20};
    p.engine = num("ENGINE%04d", i);
    p.engoutput = 1500 + 10 * i, p.engweight = 100 + i, p.engprice = 500 + 10 * i;
    // Every set shares its escape device: the cup requires it by name.
    p.escape = "脱出装置";
    p.frame = "フレーム" + widedigits(i, 3);
    p.frameprice = 5000 + 20 * i, p.frameweight = 300 + i, p.framedef = i % 20, p.framelevel = 1 + i % 9;
    p.head = 40 + i % 10, p.arm = 30, p.torso = 60 + i % 5, p.leg = 50;
    p.mover = "移動" + num("%03d", i);
    p.movweight = 20 + i, p.movprice = 600 + 10 * i;
    p.sensor = "センサ" + num("%03d", i);
    p.sensortag = num("S%03d", i);
    p.senweight = 5 + i % 10, p.senprice = 400 + 5 * i;
    p.turbo = "増幅" + num("%03d", i);
    p.turboeff = 10 + i % 50, p.turboweight = 5 + i % 20, p.turboprice = 50 + i % 40;
    return p;
}

// Type letters of the ordinary weapons; the AK states them as the weapon
// data does (no letter that the weapon check would convert).
const char* const kFiringTypes[] = {"射", "Ｂ射", "Ｍ射", "Ｒ", "Ｇ", "Ｅ熱", "剣", "Ｂ剣", "火", "打"};

WeponRecord weaponrecord(int i) {
    WeponRecord r;
    r.price = static_cast<int16_t>(100 + (i * 37) % 2900);
    r.weight = static_cast<int16_t>(10 + (i * 13) % 190);
    r.destroy = static_cast<int16_t>(i % 30);
    r.antibeam = static_cast<int16_t>(i % 4);
    r.behit = static_cast<int16_t>(i % 5);
    if (i >= kRecords - kBannedRecords) {
        r.name = "禁止武器" + widedigits(i, 4);  // double-byte only, as name lines are
        r.type = "射";
    } else if (i >= kRecords - kBannedRecords - kSmokeRecords) {
        r.name = "スモーク" + num("%04d", i);
        r.type = "煙";
    } else if (i % 10 == 9) {
        r.name = "シールド" + num("%04d", i);
        r.type = "盾";
        r.behit = static_cast<int16_t>(5 + i % 10);
        r.armour = 20;
        return r;  // a shield never fires
    } else {
        r.name = "武器" + num("%04d", i);
        r.type = kFiringTypes[i % 10];
    }
    r.matkaisu = 12;
    r.useshell = 2;
    r.useshella = 3;
    for (int k = 0; k < 9; ++k) {
        r.hitrate[static_cast<std::size_t>(k)] = static_cast<int16_t>(k < 5 ? 60 - 5 * k + i % 7 : 0);
        r.power[static_cast<std::size_t>(k)] = static_cast<int16_t>(k < 5 ? 30 + i % 20 : 0);
    }
    return r;
}

const char* const kMounts[] = {"右手", "左手", "右腕", "左腕", "右肩", "左肩"};
const char* const kSuffixes[] = {"", "Ａ", "＋", "Ａ＋"};

struct Generated {
    AkFixture ak;
    long value = 0;  // as the checks add it up
    long money = 0;
};

// The AK of name index j: slot 1 fires first with a type the cup asks for;
// the others are any ordinary weapons or shields.
Generated akofname(const Tournament& t, int j) {
    std::vector<AkWeapon> weapons;
    int first = (j * 10) % (kRecords - kBannedRecords - kSmokeRecords);  // a 射 weapon
    weapons.push_back(t.weapon(static_cast<std::size_t>(first), kSuffixes[j % 4], kMounts[0]));
    for (int k = 1; k < 6; ++k) {
        int rec = (j * 7 + k * 131) % (kRecords - kBannedRecords - kSmokeRecords);
        weapons.push_back(t.weapon(static_cast<std::size_t>(rec), kSuffixes[(j + k) % 4], kMounts[k]));
    }
    const AkParts& parts = t.partsets[static_cast<std::size_t>(j % kPartSets)];
    Generated g{t.ak(parts, weapons), parts.sumprice() + weaponsprice(weapons)};
    g.money = 1000 + (j * 17) % 5000;
    g.ak.set(tavro::test::field::name, "機体" + num("%04d", j));
    g.ak.set(tavro::test::field::pilot, num("P%05d", j));
    g.ak.set(tavro::test::field::money, std::to_string(g.money));
    g.ak.set(13, std::to_string(j % 50));      // battles
    g.ak.set(12, std::to_string(j % 25));      // wins
    g.ak.set(14, std::to_string(j % 10));      // destroyed
    g.ak.set(11, std::to_string(j % 3));       // escapes
    g.ak.set(342, std::to_string(20 + j % 30));  // reaction speed
    g.ak.set(tavro::test::field::mtl, std::to_string(j % 200));
    return g;
}

void writefile(const std::filesystem::path& path, const std::string& bytes) { writebytes(path.string(), bytes); }

// The faults of the failing AKs, in turn.
AkFixture failing(const Tournament& t, int n) {
    Generated g = akofname(t, n % kAkNames);
    AkFixture& ak = g.ak;
    switch (n % 6) {
    case 0:  // a COM price the catalogue does not know
        ak.set(36, "1");
        break;
    case 1:  // a weapon of the banned type
        setweapon(ak, 4, t.weapon(static_cast<std::size_t>(kRecords - kBannedRecords - 1), "", kMounts[3]));
        break;
    case 2:  // a banned weapon name
        setweapon(ak, 5, t.weapon(static_cast<std::size_t>(kRecords - 1), "", kMounts[4]));
        break;
    case 3:  // too dear for the cup
        ak.set(tavro::test::field::value, "90000");
        break;
    case 4:  // more battles than the log knows
        ak.set(13, "99");
        break;
    default:  // a hit rate the weapon data does not have
        ak.set(akweaponfield(2) + 5, "99");
        break;
    }
    return ak;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gentournament DIR N\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int n = std::atoi(argv[2]);
    try {
        std::filesystem::create_directories(dir / "AK");

        Tournament t;
        t.partsets.clear();
        for (int i = 0; i < kPartSets; ++i) t.partsets.push_back(partset(i));
        t.records.clear();
        for (int i = 0; i < kRecords; ++i) t.records.push_back(weaponrecord(i));
        t.writedata((dir / "DATA").string());

        // Passing AKs; AK i has name index i % 4000, so the log covers all.
        std::vector<std::string> byname(kAkNames);
        for (int i = 0; i < n; ++i) {
            int j = i % kAkNames;
            if (byname[static_cast<std::size_t>(j)].empty()) byname[static_cast<std::size_t>(j)] = akofname(t, j).ak.bytes();
            writefile(dir / "AK" / num("A%07d.DAT", i + 1), byname[static_cast<std::size_t>(j)]);
        }
        const int fails = 3 + n / 500;
        for (int k = 0; k < fails; ++k) writefile(dir / "AK" / num("F%07d.DAT", k + 1), failing(t, k).bytes());

        // Limits no passing AK reaches, the banned type, the type the first
        // weapon needs, banned weapon names and a required part.
        std::string def = "MAX 60000\nMIN 1000\nWEIGHTMAX 4000\nEXPMAX 500\nWINMAX 500\nSPDMAX 100\nUSEMAX 100\n"
                          "GRDMAX 200\n煙\n+射 Ｂ Ｍ Ｒ Ｇ Ｅ 剣 火 打\n";
        for (int i = kRecords - kBannedRecords; i < kRecords; ++i) def += "-" + t.records[static_cast<std::size_t>(i)].name + "\n";
        def += "+脱出装置\nLOG GAME.LOG\n";
        writefile(dir / "CUP.DEF", crlf(def));

        // The log: the ranking table, the money table, and battle reports
        // that the check passes over.
        std::string log = "第１２期 リーグ戦 結果\n\n";
        int lines = 2;
        for (int j = 0; j < kAkNames; ++j, ++lines) {
            Generated g = akofname(t, j);
            long money = g.value + g.money;
            log += rankingline("機体" + num("%04d", j), j % 50, j % 25, j % 10, j % 3, money, j % 1000);
        }
        log += "\nＣｒ＆ＭＴＬ変動\n";
        lines += 2;
        for (int j = 0; j < kAkNames; ++j, ++lines) {
            Generated g = akofname(t, j);
            log += moneyline(num("P%05d", j), g.value + g.money, 200 + j % 100);
        }
        for (int k = 0; lines < kLogLines; ++k, ++lines) {
            log += "第" + num("%d", k % 30 + 1) + "試合 機体" + num("%04d", k % kAkNames) + " 対 機体" +
                   num("%04d", (k * 7) % kAkNames) + "  勝者 " + num("%d", k % 2) + "\n";
        }
        writefile(dir / "GAME.LOG", crlf(log));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gentournament: %s\n", e.what());
        return 1;
    }
    return 0;
}
