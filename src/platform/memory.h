// The memory of a process that frees much at once: the C library keeps what
// was freed for later use, and the system goes on counting it.
#pragma once

namespace tavro::platform {

// Large blocks (the names of a great many files, the keys of a long list)
// are always taken from the system and given back as soon as they are freed,
// whatever blocks came and went before; set once, at the start.
void largeblocksapart();

// Gives the memory freed so far back to the system, where the C library can:
// the names of a great many files, held while their walk lasts, then no
// longer weigh on the list's sorting.
void givebackmemory();

}  // namespace tavro::platform
