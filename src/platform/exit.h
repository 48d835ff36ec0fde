// Ending the program with an exit status from anywhere in its logic. The
// status is the program's own (256, -1, -2); the shell sees its low 8 bits.
#pragma once

namespace tavro::platform {

struct ProgramExit {
    int status;
};

[[noreturn]] inline void exitprogram(int status) { throw ProgramExit{status}; }

// What the shell sees of a status.
constexpr int shellstatus(int status) { return status & 0xFF; }

}  // namespace tavro::platform
