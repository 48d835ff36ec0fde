// Control bytes made visible for a terminal, which would take them as
// commands: an AK's name, pilot or note is the player's text, and an escape
// sequence in it could clear the organiser's screen or retitle the window.
#pragma once

#include <string>
#include <string_view>

namespace tavro::text {

// Whether `bytes` holds a byte that a terminal acts on: 0x00-0x1F but the
// line end and the tab, and 0x7F. No trail byte of a double-byte character
// is among them.
bool hascontrols(std::string_view bytes);

// `bytes` with each such byte shown in caret notation ("^[" for ESC, "^?"
// for DEL); every other byte as it is.
std::string visiblecontrols(std::string_view bytes);

}  // namespace tavro::text
