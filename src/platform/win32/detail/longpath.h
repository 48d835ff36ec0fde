// Paths as the Windows API takes them, of any length.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform::win32 {

// A DOS path as the Windows API takes it. Drive letters, drive-relative
// paths and both separators are Windows' own, and its file names are
// found whatever their case, so nothing but the text changes; a path too
// long for the system's usual limit is made whole and given the "\\?\"
// form, which has none.
std::wstring widepath(std::string_view dospath);
// The same for a path already in UTF-16.
std::wstring longform(std::wstring path);

}  // namespace tavro::platform::win32
