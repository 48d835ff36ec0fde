// The check settings: everything that steers one run. They start with the
// defaults below; the command line and the check definition files named on it
// change them in the order the arguments stand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavro {

// Four words of type bits (word 4 uses bits 0-7); see rules/typecodes.h.
using TypeSet = std::array<uint16_t, 4>;

constexpr TypeSet kNoTypes{0, 0, 0, 0};
constexpr TypeSet kAllTypes{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

constexpr int kBanListSize = 50;
constexpr int kBanNameBytes = 30;

// Text fields hold at most this many bytes (the program's 32-byte fields).
constexpr std::size_t kTextField = 31;
constexpr std::size_t kVersionField = 15;

struct Settings {
    // Limits of the rule check; compared as unsigned numbers.
    uint32_t min = 0;
    uint32_t max = 134217727;  // 0x07FFFFFF
    uint16_t weightmin = 0;
    uint16_t weightmax = 32767;
    uint16_t expmin = 0;
    uint16_t expmax = 32767;
    uint16_t winmin = 0;
    uint16_t winmax = 32767;
    uint16_t spdmin = 0;
    uint16_t spdmax = 32767;
    uint16_t usemin = 0;
    uint16_t usemax = 32767;  // a use count equal to usemax is already refused
    uint16_t grdmin = 0;
    uint16_t grdmax = 32767;
    uint16_t range = 0;
    bool rangeon = false;

    // Switches of the rule check.
    bool turboban = false;
    bool verset = false;
    std::string wepver;  // at most 15 bytes
    bool bantypeon = false;
    bool firstneedon = false;
    bool firstbanon = false;
    bool firstneedpend = false;
    bool firstbanpend = false;

    // Weapon type sets. The second set of each pair defaults to all ones, so
    // that one stored set alone decides.
    TypeSet typework = kNoTypes;
    TypeSet bantype1 = kNoTypes;
    TypeSet bantype2 = kAllTypes;
    TypeSet firstneed1 = kNoTypes;
    TypeSet firstneed2 = kAllTypes;
    TypeSet firstban1 = kNoTypes;
    TypeSet firstban2 = kAllTypes;

    // Banned ("-") and required ("+") names: sign, then the name padded with
    // blanks to 30 bytes (31 bytes an entry).
    std::array<std::string, kBanListSize> banlist{};
    int16_t bancount = 0;

    // Weapon data. The paths of this record (wepdir, mailfile, maildir,
    // pilotfile, logfile) are held whole (pathtext).
    std::string wepdir;
    bool wepdirset = false;
    int8_t wepmode = 0;  // 0 unsettled, 1 in use, 2 LOCAL, -1 switched off

    // Run.
    uint8_t runmode = 0;  // 0 check files, 1 prompted mail, 2 automatic download, 3 numbered
    bool mailcmd = false;
    std::string mailfile;
    std::string maildir;
    bool numbered = false;
    uint8_t overwrite = 0;  // 0 ask, 1 yes, 2 no
    bool piloton = false;
    std::string pilotname;
    std::string pilotfile;
    uint8_t sortmode = 1;
    bool chk = false;

    // The check definition files read, in order: files of the run that a
    // saved AK must never replace.
    std::vector<std::string> deffiles;

    // Log check.
    bool logon = false;
    bool logcmd = false;
    std::string logfile;
    uint16_t logadd = 0;
    bool mtlkeep = false;
};

// A text cut to what a field of `capacity` bytes holds.
inline std::string fieldtext(std::string_view s, std::size_t capacity = kTextField) {
    return std::string(s.substr(0, capacity));
}

// A path of the host as a field holds it: whole. The program's 32-byte
// fields would cut it at 31 bytes, which a path of today's systems
// outgrows; names that are no paths (pilotname, wepver) keep their fields.
inline std::string pathtext(std::string_view s) { return std::string(s); }

}  // namespace tavro
