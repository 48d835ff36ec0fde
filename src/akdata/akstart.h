// How the text of an AK data file begins: its first line holds value and
// money, the mark by which an AK is found in mail.
#pragma once

#include <string_view>

#include "text/sjis.h"

namespace tavro {

// First byte a digit, the next two each a digit or a comma.
constexpr bool isakstart(std::string_view line) {
    auto numeric = [](char c) { return text::isasciidigit(static_cast<unsigned char>(c)) || c == ','; };
    return line.size() >= 3 && text::isasciidigit(static_cast<unsigned char>(line[0])) && numeric(line[1]) &&
           numeric(line[2]);
}

}  // namespace tavro
