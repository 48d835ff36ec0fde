// The program's inputs written on today's desks. A definition file, an AK
// data file, a mail file or a game log saved by a modern editor is UTF-8
// (or UTF-16, or EUC-JP on an old Unix desk); it is read as the Shift-JIS
// text it stands for. Real Shift-JIS is never converted: only a text that
// begins with a byte-order mark, or one that reads better as UTF-8 or
// EUC-JP than as Shift-JIS (text/jiscode.h), is converted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/filefailure.h"
#include "platform/files.h"
#include "platform/textreader.h"
#include "text/jiscode.h"

namespace tavro::platform {

enum class InputCode {
    sjis,       // left as it is
    converted,  // was UTF-8 (or UTF-16, EUC-JP), now Shift-JIS
    unfit,      // cannot become Shift-JIS; left as it was
};

struct InputCheck {
    InputCode code = InputCode::sjis;
    text::JisCode from = text::JisCode::sjis;  // converted, unfit: the file's code
    bool utf16 = false;    // the UTF-8 came from UTF-16 with its byte-order mark
    std::size_t line = 0;  // unfit: the line (from 1) that stopped it
    bool badutf8 = false;  // unfit: not UTF-8 there, rather than a character Shift-JIS lacks
    // The first line (from 1) with characters beyond ASCII that reads best
    // in another code than the file as a whole, and that code; 0 for none.
    std::size_t mixedline = 0;
    text::JisCode mixedcode = text::JisCode::sjis;
    // Lines of UTF-8 in a Shift-JIS file (a line added by a modern editor)
    // are converted, each alone: how many were.
    std::size_t utf8lines = 0;
};

// Whether `text` counts as UTF-8.
bool isutf8input(std::string_view text);
// The code `text` is read in: UTF-8 after its byte-order mark, else the
// code that reads it best.
text::JisCode inputcode(std::string_view text);

// Converts `text` to Shift-JIS in place when it counts as UTF-8 (its
// byte-order mark dropped). A text that cannot be converted whole stays as
// it was.
InputCheck toshiftjis(std::string& text);

struct InputFile {
    std::optional<TextReader> text;  // nothing: not to be used
    bool unfit = false;              // nothing because of its contents, which an error has named
    Failure failure;                 // nothing, not unfit: why the file could not be read
};

// An input's text as read, before anything is said of it: converted when it
// counts as UTF-8, nothing when it cannot be (`check` says which).
struct InputRead {
    std::optional<TextReader> text;
    InputCheck check;
};
InputRead readinput(TextReader file);

// What openinput says of an input that was converted (a warning) or could
// not be (an error naming the file and the line); nothing for Shift-JIS.
void sayinput(const std::string& dospath, const InputCheck& check, Console& con);

// Opens the DOS text file at `dospath` as one of the program's inputs. A
// converted file is said in one warning on `con`; a file that cannot be
// converted is an error that names the file and the line, and the file is
// not used. When the file cannot be read at all, errno and `failure` say
// why; a file larger than `limit` is not read (kTooLarge). The text is held
// once.
InputFile openinput(const std::string& dospath, Console& con, std::size_t limit = kNoLimit);

}  // namespace tavro::platform
