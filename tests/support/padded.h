// A text in its fixed column, as the program's files hold names: filled
// out with spaces to `width` bytes (a longer text is cut there).
#pragma once

#include <cstddef>
#include <string>

namespace tavro::test {

inline std::string padded(std::string text, std::size_t width = 30) {
    text.resize(width, ' ');
    return text;
}

}  // namespace tavro::test
