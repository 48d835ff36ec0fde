// The Windows command line as cmd users write it. The system's rules take a
// backslash before a quote as escaping it, so `"My Down\" CUP.DEF` becomes
// one argument, `My Down" CUP.DEF`, and the rules file is never read. A
// folder's trailing backslash in quotes is what such a user means: where a
// quoted argument ends in an escaped quote followed by a blank or the end of
// the line, the backslash is taken as itself and the quote as closing.
// Everything else keeps the system's rules, as CommandLineToArgvW has them.
#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

// The command line with every such backslash doubled, so that the
// system's splitting gives what the user meant; `*changed` tells whether
// any was.
std::wstring cmdusersline(std::wstring_view line, bool* changed = nullptr);

}  // namespace tavro::platform
