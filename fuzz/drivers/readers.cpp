// The drivers of the readers of the AK data file and the check definition
// file.
#include "akdata/akfile.h"
#include "drivers/drivers.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "rules/deffile.h"

namespace tavro::fuzz {

// An AK data file as the check run reads each file the pattern finds.
void driveakfile(std::string_view input) {
    std::string path = put("AK.DAT", input);
    platform::BufferConsole con;
    AkData ak;
    try {
        readak(ak, path, con);
    } catch (const platform::ProgramExit&) {
        // an ID too long ends the run: a defined outcome
    }
}

// A check definition file as the command line hands each plain argument to
// the reader; the keyword lines reach the settings.
void drivedeffile(std::string_view input) {
    std::string path = put("CUP.DEF", input);
    platform::BufferConsole con;
    Settings set;
    try {
        readdef(set, path, con);
    } catch (const platform::ProgramExit&) {
        // the 51st name line ends the run: a defined outcome
    }
}

}  // namespace tavro::fuzz
