// What every report page carries inline: its style sheet (screen, phone,
// print) and the script that sorts its table of passing AKs.
#pragma once

#include <string_view>

namespace tavro::report {

std::string_view pagestyle();
std::string_view pagescript();

}  // namespace tavro::report
