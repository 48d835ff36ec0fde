// Repair of AK data lines damaged in mail transport: a quoted text broken
// over several lines is joined again, and two lines glued into one are broken
// apart again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mail/maillines.h"

namespace tavro {

// The repaired text of `line`, reading further lines of `mail` while its
// double quotes are unbalanced. Every line break inserted raises `counter`.
// Empty when the text would outgrow 511 bytes.
std::string repair_line(std::string_view line, MailLines& mail, uint16_t& counter);

}  // namespace tavro
