/*
 * Recognises input text that is UTF-8 and turns it into Shift-JIS before the program uses it.
 * Opening an input reads the file, checks and converts its text, then reports the outcome on the
 * console. Text that cannot be converted whole is withheld from the caller, who gets a flag
 * instead.
 */
#include "platform/utf8input.h"

#include <algorithm>
#include <string_view>

#include "platform/unicode.h"
#include "text/cformat.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool isutf8input(std::string_view text) {
    // The mark alone decides, whatever bytes follow, so a marked text can still turn out not to be
    // UTF-8 during conversion.
    if (text.starts_with(kByteOrderMark)) return true;
    // Shift-JIS text fails the UTF-8 test at its first double-byte
    // character nearly always; only what passes it is tested for Shift-JIS.
    return !text::isallascii(text) && text::isutf8(text) && !text::iscp932(text);
}

InputCheck toshiftjis(std::string& text) {
    InputCheck check;
    if (!isutf8input(text)) return check;
    std::string_view utf8 = text;
    if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
    std::size_t bad = 0;
    if (std::optional<std::string> sjis = utf8tocp932whole(utf8, &bad)) {
        // `utf8` views `text`, so it must not be used after this assignment.
        text = std::move(*sjis);
        check.code = InputCode::converted;
        return check;
    }
    check.code = InputCode::unfit;
    check.line = 1 + static_cast<std::size_t>(std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
    check.badutf8 = text::utf8length(utf8, bad) == 0;
    return check;
}

InputRead readinput(TextReader file) {
    InputRead in;
    if (!isutf8input(file.rest())) {
        in.text = std::move(file);
        return in;
    }
    std::string text = std::move(file).take();
    in.check = toshiftjis(text);
    if (in.check.code != InputCode::unfit) in.text.emplace(std::move(text));
    return in;
}

void sayinput(const std::string& dospath, const InputCheck& check, Console& con) {
    if (check.code == InputCode::unfit) {
        con.error(text::cformat("%s:%zu: %s; the file is not used", dospath.c_str(), check.line,
                                check.badutf8 ? "not UTF-8, after the file's UTF-8 byte-order mark"
                                              : "a character that Shift-JIS cannot hold"));
    } else if (check.code == InputCode::converted) {
        con.warn(dospath + ": UTF-8, converted to Shift-JIS as it is read");
    }
}

InputFile openinput(const std::string& dospath, Console& con, std::size_t limit, int* why) {
    InputFile in;
    std::optional<TextReader> file = TextReader::open(dospath, con.names(), why, limit);
    if (!file) return in;
    InputRead read = readinput(std::move(*file));
    sayinput(dospath, read.check, con);
    in.text = std::move(read.text);
    // Tells a file refused for its contents from one that could not be opened; `text` is empty for
    // both.
    in.unfit = read.check.code == InputCode::unfit;
    return in;
}

}  // namespace tavro::platform
