// What the environment asks of the console, read alike on every host.
#pragma once

#include <string_view>

namespace tavro::platform {

// The console's code that TAVRO_CONSOLE asks for: "sjis" or "utf-8" (any
// case; "utf8" too); anything else leaves it to the host.
enum class ConsoleCode { host, sjis, utf8 };
ConsoleCode consolecode(std::string_view value);
// The same of the process's own TAVRO_CONSOLE.
ConsoleCode consolecode();

// TAVRO_QUIET=1: warnings are not shown.
bool quietasked();

}  // namespace tavro::platform
