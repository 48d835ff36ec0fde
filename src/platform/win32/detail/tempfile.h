// A new file beside another, for the new text that takes its place.
#pragma once

#include <string>

#include "platform/win32/detail/handle.h"

namespace tavro::platform::win32 {

// A new file beside `target`, named "." and the target's name and a number,
// so that a directory search passes it over and the move stays on one
// volume; its path in `temp`. CREATE_NEW makes sure no other file is taken.
Handle createbeside(const std::wstring& target, DWORD attrs, std::wstring& temp);

}  // namespace tavro::platform::win32
