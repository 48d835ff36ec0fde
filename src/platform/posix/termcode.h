// Shift-JIS (CP932) to and from UTF-8 for a terminal that shows UTF-8. The
// program's own bytes stay Shift-JIS everywhere; only what a UTF-8 terminal
// shows and what its user types pass through here.
#pragma once

#include <string>
#include <string_view>

#include "platform/detail/console.h"
#include "platform/iconvtext.h"
#include "platform/unicode.h"

namespace tavro::platform {

// Converts the console's output piece by piece. A double-byte character whose
// lead byte ends one piece is held and completed by the next.
//
// What cannot be shown becomes U+FFFD: a byte that is no character (0x80,
// 0xA0, 0xFD-0xFF), a lead byte with a trail byte that names no character
// (both bytes go, as one character), and a lead byte followed by something
// that cannot be a trail byte (only the lead byte goes, so a line feed after
// it still ends the line).
class Cp932ToUtf8 {
public:
    Cp932ToUtf8() : cd_("UTF-8", "CP932") {}

    // False when the system has no CP932 conversion.
    bool ready() const { return cd_.ready(); }
    std::string convert(std::string_view bytes);
    // The end of the output: a held lead byte that nothing completed.
    std::string finish();

private:
    void convertrun(std::string_view rest, std::string& out);

    Iconv cd_;
    std::string held_;
};

// Whether the console shows UTF-8. `forced` is what TAVRO_CONSOLE asks for
// (consolecode(), the one reading of it on every host): "sjis" or "utf-8"
// decides outright; otherwise a terminal whose locale's character set is
// UTF-8 gets UTF-8.
bool consoleutf8(bool terminal, ConsoleCode forced, std::string_view codeset);

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), e.g.
// "UTF-8". The program's own locale is left as it was, so no character
// class of the program's logic changes with the user's locale.
std::string localecodeset();

}  // namespace tavro::platform
