// Ending the program with an exit status from anywhere in its logic. The
// status is the program's own (below); shellstatus says what the shell
// sees of it.
#pragma once

namespace tavro::platform {

struct ProgramExit {
    int status;
};

[[noreturn]] inline void exitprogram(int status) { throw ProgramExit{status}; }

// The program's statuses.
// A run that did its work, and one ended by the answer q to the overwrite
// question.
constexpr int kDone = 0;
// The usage screen, the definition file help, --help and --version: shown,
// as a run that did its work.
constexpr int kShown = 0;
// A run that could not do all its work, which standard error says: a folder
// another run holds (--no-wait), a console or file it could not write.
constexpr int kNotDone = 1;
// A run stopped on refused limits, and one stopped on missing data (a parts
// catalogue, the weapon data file, the weapon version file). An 8-bit
// status would make it 0, the status of success, so the shell sees 1, the
// status of every run that could not do its work.
constexpr int kStopped = 256;
constexpr int kNoData = 256;
// Every other fatal error: an option not recognised, an AK data file that
// cannot be opened, an ID longer than 16 bytes, a mail file that cannot be
// read, a list file that cannot be opened, a missing game log (the shell
// sees 255).
constexpr int kFailed = -1;
// A check definition file with more than 50 name lines (the shell sees 254).
constexpr int kTooManyNames = -2;

// What the shell sees of a status: its low 8 bits, 1 for a stopped run.
constexpr int shellstatus(int status) { return status == kStopped ? kNotDone : status & 0xFF; }

}  // namespace tavro::platform
