// The drivers of the readers of the AK data file and the check definition
// file.
#include "akdata/akfile.h"
#include "drivers/drivers.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "rules/deffile.h"

namespace tavro::fuzz {

namespace {

// What a record read from any file holds: texts cut to the fields that the
// checks and the list line rely on, never a zero byte inside them.
void fieldtext(const std::string& s, std::size_t capacity, const char* what) {
    require(s.size() <= capacity, what);
    require(s.find('\0') == std::string::npos, what);
}

}  // namespace

// An AK data file as the check run reads each file the pattern finds.
void driveakfile(std::string_view input) {
    std::string path = put("AK.DAT", input);
    platform::BufferConsole con;
    AkData ak;
    int got = -1;
    try {
        got = readak(ak, path, con);
    } catch (const platform::ProgramExit& e) {
        require(e.status == -1, "readak ends the run with status -1 only");
        return;  // an ID too long: a defined end of the run
    }
    if (got != 0) return;
    fieldtext(ak.id, 16, "ak.id");
    fieldtext(ak.parentext, 8, "ak.parentext");
    for (const std::string* s : {&ak.name, &ak.pilot, &ak.note, &ak.frame, &ak.com, &ak.md, &ak.engine,
                                 &ak.armourname, &ak.sensor, &ak.sensortag, &ak.mover, &ak.escape,
                                 &ak.turbo, &ak.note2, &ak.note3, &ak.ver})
        fieldtext(*s, 31, "an AK text field");
    for (const WeaponSlot& w : ak.w) {
        fieldtext(w.name, 31, "a weapon name");
        fieldtext(w.mount, 31, "a weapon mount");
        fieldtext(w.type, 31, "a weapon type");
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
    } catch (const platform::ProgramExit& e) {
        require(e.status == -2, "readdef ends the run with status -2 only");
        return;  // the 51st name line: a defined end of the run
    }
    require(set.bancount >= 0 && set.bancount <= kBanListSize, "set.bancount");
    for (int i = 0; i < set.bancount; ++i)
        require(set.banlist[static_cast<std::size_t>(i)].size() == kBanNameBytes + 1, "a name list entry");
    require(set.wepver.size() <= kVersionField, "set.wepver");
    require(set.pilotname.size() <= kTextField, "set.pilotname");
    // Paths are held whole: none is longer than the file (and the separator
    // a MAIL line's directory gets).
    for (const std::string* s : {&set.wepdir, &set.mailfile, &set.maildir, &set.logfile, &set.pilotfile})
        require(s->size() <= input.size() + 1, "a settings path");
}

}  // namespace tavro::fuzz
