// Why a file could not be read or written, for the message on standard
// error that names the file and the reason.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

class Console;

// A reason is an errno value (above 0) or one of the program's own refusals.
enum : int {
    kNoFailure = 0,
    kLinkRefused = -1,   // a symbolic link at the name: never written through
    kNotRegular = -2,    // a directory, FIFO, device or socket where a file should be
    kTooLarge = -3,      // larger than the program reads of such a file
    kInUse = -4,         // another program holds it open, and lets no one in
    kWouldWait = -5,     // a file of the system whose reading waits for events
};

// The reason of a failed read, from its errno: every input is opened so
// that a read that would wait fails instead.
int readfailure(int err);

// The reason in words: strerror's for an errno value.
std::string failuretext(int why);

// "tavro: FILE: REASON", and then "; " and `consequence` when it is not
// empty, as an error of the run (Console::error).
void fileerror(Console& con, std::string_view file, int why, std::string_view consequence = {});

}  // namespace tavro::platform
