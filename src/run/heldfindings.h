// An AK checked on one of the checking threads, beside the run's own thread:
// its error report entries are held, to be written by the run's thread in
// the AKs' order, and no input is read there (what reading one prints, and
// where a failing one stops the run, belongs to the run's order).
#pragma once

#include <string_view>

namespace tavro {

class HeldFindings {
public:
    virtual ~HeldFindings() = default;
    // An entry of the AK's, as the check formatted its detail: 0 when the
    // check goes on as after an entry written, -1 as after one that failed.
    virtual int finding(int number, std::string_view detail) = 0;
};

// Thrown where a check on a checking thread would read an input that the run
// has not read yet (a catalogue, the weapon data, the game log): the AK is
// checked again on the run's thread, in its order, which reads it.
struct InputNotRead {};

}  // namespace tavro
