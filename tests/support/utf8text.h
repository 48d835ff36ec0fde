// UTF-8 bytes in tests, whose narrow literals are Shift-JIS: u8"ランサー" as
// the bytes a UTF-8 system has for it.
#pragma once

#include <string>
#include <string_view>

namespace tavro::test {

inline std::string utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

}  // namespace tavro::test
