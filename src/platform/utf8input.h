// The program's inputs written on today's desks. A definition file, an AK
// data file, a mail file or a game log saved by a modern editor is UTF-8;
// it is read as the Shift-JIS text it stands for. Real Shift-JIS is never
// converted: only a text that begins with the UTF-8 byte-order mark, or one
// that is UTF-8 with characters beyond ASCII and is not Shift-JIS in form,
// counts as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"

namespace tavro::platform {

enum class InputCode {
    sjis,       // left as it is
    converted,  // was UTF-8, now Shift-JIS
    unfit,      // UTF-8 that cannot become Shift-JIS; left as it was
};

struct InputCheck {
    InputCode code = InputCode::sjis;
    std::size_t line = 0;  // unfit: the line (from 1) that stopped it
    bool badutf8 = false;  // unfit: not UTF-8 there, rather than a character Shift-JIS lacks
};

// Whether `text` counts as UTF-8.
bool isutf8input(std::string_view text);

// Converts `text` to Shift-JIS in place when it counts as UTF-8 (its
// byte-order mark dropped). A text that cannot be converted whole stays as
// it was.
InputCheck toshiftjis(std::string& text);

struct InputFile {
    std::optional<TextReader> text;  // nothing: not to be used
    bool unfit = false;              // nothing because of its contents, which an error has named
};

// Opens the DOS text file at `dospath` as one of the program's inputs. A
// converted file is said in one warning on `con`; a file that cannot be
// converted is an error that names the file and the line, and the file is
// not used. When the file cannot be read at all, errno and `*why` say why;
// a file larger than `limit` is not read (kTooLarge). The text is held once.
InputFile openinput(const std::string& dospath, Console& con, std::size_t limit = kNoLimit, int* why = nullptr);

}  // namespace tavro::platform
