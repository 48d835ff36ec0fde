// Included before every source of the browser build (src/web/CMakeLists.txt).
// emscripten's C library gives a device number's parts only as the macros
// major() and minor(), which the POSIX forms' qualified calls (::major)
// cannot name; here they are functions, as the C libraries of Linux have
// them. Including the header first makes the sources' own include of it do
// nothing.
#pragma once

#include <sys/sysmacros.h>
#include <sys/types.h>

#undef major
#undef minor

inline unsigned major(dev_t dev) { return static_cast<unsigned>(((dev >> 31 >> 1) & 0xfffff000) | ((dev >> 8) & 0x00000fff)); }
inline unsigned minor(dev_t dev) { return static_cast<unsigned>(((dev >> 12) & 0xffffff00) | (dev & 0x000000ff)); }
