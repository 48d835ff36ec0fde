// Texts through the system's character set conversion (iconv), for the
// console, host names and input files that are not Shift-JIS.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

// Runs iconv over `in`, appending to `out`. Stops at the first byte it cannot
// convert or at an unfinished sequence; returns how many bytes it used and
// sets `err` to 0, EILSEQ or EINVAL.
std::size_t runiconv(iconv_t cd, std::string_view in, std::string& out, int& err);

// `in` converted whole from the code `from` to the code `to`; nothing when
// some of it cannot be (then `bad`, when given, is the offset in `in` where
// the conversion stopped), or when the system lacks the conversion.
std::optional<std::string> convertwhole(const char* to, const char* from, std::string_view in,
                                        std::size_t* bad = nullptr);

}  // namespace tavro::platform
