// Ending the program with an exit status from anywhere in its logic. The
// status is the program's own (256, -1, -2); shellstatus says what the
// shell sees of it.
#pragma once

namespace tavro::platform {

struct ProgramExit {
    int status;
};

[[noreturn]] inline void exitprogram(int status) { throw ProgramExit{status}; }

// The program's status of a run it stopped on refused limits or on missing
// data (a parts catalogue, the weapon data file, the weapon version file).
// An 8-bit status would make it 0, the status of success, so the shell sees
// 1, the status of every run that could not do its work. The usage screen
// and the definition file help end with 0.
constexpr int kStopped = 256;

// What the shell sees of a status: its low 8 bits, 1 for a stopped run.
constexpr int shellstatus(int status) { return status == kStopped ? 1 : status & 0xFF; }

}  // namespace tavro::platform
