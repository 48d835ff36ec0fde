// The one number reader of the program: every number in every file, line and
// option is read this way.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavro::text {

// Leading white space skipped, one optional sign, decimal digits up to the
// first other character; no digits give 0. The result is 32-bit and wraps
// like the program's long arithmetic; 16-bit fields keep its low 16 bits
// (see low16).
int32_t readnumber(std::string_view s);

constexpr int16_t low16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu));
}

}  // namespace tavro::text
