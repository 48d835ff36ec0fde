// Everything one run of the program works on, passed by reference to the
// check run, the checks and the mail extraction.
#pragma once

#include <cstdint>
#include <string>

#include "akdata/akrecord.h"
#include "platform/console.h"
#include "rules/settings.h"

namespace tavro {

struct WorkFiles {
    std::string listfile;  // "_TAVRO.LST", current directory
    std::string errfile;   // "_TAVRO.ERR", current directory
    std::string workfile;  // "_TAVRO.$$$", in TEMP
};

struct RunContext {
    explicit RunContext(platform::Console& console) : con(console) {}

    platform::Console& con;
    Settings set;
    std::string akpattern = "*.dat";
    AkData ak;
    // The weight and value of the current AK's parts and weapons that agreed
    // with their catalogue or weapon record. The weight wraps at 16 bits.
    int16_t sumweight = 0;
    int32_t sumprice = 0;
    WorkFiles files;
};

}  // namespace tavro
