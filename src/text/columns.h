// The pieces of the fixed-format lines written for every AK, put together
// exactly as printf's conversions would put them, without printf's cost.
#pragma once

#include <string>
#include <string_view>

namespace tavro::text {

// "%-Ns": the text up to its first zero byte, then blanks up to `width`
// bytes; a longer text is not cut.
void putleft(std::string& out, std::string_view text, std::size_t width);

// "%Nd" ("%Nld"): the number right-aligned in `width` bytes; with
// Fill::zeros, "%0Nd": zeros after the sign.
enum class Fill { blanks, zeros };
void putnumber(std::string& out, long value, std::size_t width, Fill fill = Fill::blanks);

}  // namespace tavro::text
