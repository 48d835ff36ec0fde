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

// What the run does.
enum class RunMode : uint8_t {
    check = 0,     // checks the AK data files
    prompted = 1,  // a mail file named as a plain argument: asks which AKs to save
    download = 2,  // -M or a MAIL line: saves every AK of the mail
    numbered = 3,  // -N: asks which AKs to save, saved under numbered names
};

// Whether the weapon data is in use.
enum class WepMode : int8_t {
    off = -1,       // a WEPON line or -W without a directory: none, and none looked for
    unsettled = 0,  // nothing has named a directory yet
    inuse = 1,      // the catalogue, weapon and rule checks run
    local = 2,      // a WEPON line with LOCAL (a directory then makes it inuse)
};

// The answer to the overwrite question.
enum class Overwrite : uint8_t { ask = 0, yes = 1, no = 2 };

// The list's line form and order: the code of the -S digit minus that of
// "0", as one byte. Any value but these writes the sorted line form and
// leaves it unsorted.
enum class SortMode : uint8_t { unsorted = 0, arrival = 1, value = 2, id = 3 };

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
    WepMode wepmode = WepMode::unsettled;

    // Run.
    RunMode runmode = RunMode::check;
    bool mailcmd = false;
    std::string mailfile;
    std::string maildir;
    bool numbered = false;
    Overwrite overwrite = Overwrite::ask;
    bool piloton = false;
    std::string pilotname;
    std::string pilotfile;
    SortMode sortmode = SortMode::arrival;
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
