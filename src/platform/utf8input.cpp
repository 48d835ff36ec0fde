/*
 * Turns the text of an input file into Shift-JIS and reports what was found on the way. The
 * encoding is chosen for the whole text first; UTF-8 and EUC-JP texts are then converted entirely
 * or refused, while other texts pass through unless their first deviating line reads as UTF-8,
 * which leads to a line-by-line conversion. An InputCheck gathers the outcome along this path, and
 * the messages are built from it alone, so reading and reporting stay separate steps.
 */
#include "platform/utf8input.h"

#include <algorithm>
#include <string_view>

#include "platform/messages.h"
#include "platform/unicode.h"
#include "text/cformat.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// A byte-order mark settles the code before any guessing, even when the bytes after it turn out
// not to be UTF-8; convert() then reports that case through `badutf8`.
text::JisCode inputcode(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) return text::JisCode::utf8;
    return text::bestcode(text);
}

bool isutf8input(std::string_view text) { return inputcode(text) == text::JisCode::utf8; }

namespace {

std::size_t lineat(std::string_view text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A file put together from pieces of different codes (a UTF-8 line added to
// a Shift-JIS file) is read in one code; the first line that reads better
// in another is told.
void findmixed(std::string_view text, text::JisCode filecode, InputCheck& check) {
    if (filecode == text::JisCode::ascii) return;
    std::size_t pos = 0;
    for (std::size_t line = 1; pos < text.size(); ++line) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        const text::JisCode code = text::bestcode(text.substr(pos, lf - pos));
        // A pure ASCII line reads the same in the file's code, so it is no sign of a mixture.
        if (code != text::JisCode::ascii && code != filecode) {
            check.mixedline = line;
            check.mixedcode = code;
            return;
        }
        // Without a last LF, `lf` is the text's size, so `pos` passes the end and the loop stops.
        pos = lf + 1;
    }
}

// The lines of a Shift-JIS file that read as UTF-8, converted each alone;
// the Shift-JIS lines stay as they are.
std::string convertlines(std::string_view text, InputCheck& check) {
    std::string out;
    out.reserve(text.size());
    Cp932Texts tocp932;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        // The LF stays with its line, so the output keeps the line ends as they were, and a last
        // line without one gains none.
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        std::string_view line = text.substr(pos, end - pos);
        std::optional<std::string> sjis;
        if (text::bestcode(line) == text::JisCode::utf8) sjis = tocp932.whole(line);
        // A line that reads as UTF-8 but has a character without a Shift-JIS form is copied
        // unchanged and not counted.
        if (sjis) {
            out += *sjis;
            ++check.utf8lines;
        } else {
            out += line;
        }
        pos = end;
    }
    return out;
}

// `text` is replaced only when all of it converts; on `unfit` it keeps its old bytes.
InputCheck convert(std::string& text, text::JisCode code) {
    InputCheck check;
    check.from = code;
    findmixed(text, code, check);
    if (code != text::JisCode::utf8 && code != text::JisCode::eucjp) return check;
    std::string_view from = text;
    if (from.starts_with(kByteOrderMark)) from.remove_prefix(kByteOrderMark.size());
    std::size_t bad = 0;
    std::optional<std::string> sjis =
        code == text::JisCode::utf8 ? utf8tocp932whole(from, &bad) : text::euctosjis(from, &bad);
    if (sjis) {
        text = std::move(*sjis);
        check.code = InputCode::converted;
        return check;
    }
    check.code = InputCode::unfit;
    // `bad` counts from after the mark, so the line is looked up in `from`; the mark holds no LF,
    // and the number is right for the file too.
    check.line = lineat(from, bad);
    check.badutf8 = code == text::JisCode::utf8 && text::utf8length(from, bad) == 0;
    return check;
}

}  // namespace

InputCheck toshiftjis(std::string& text) { return convert(text, inputcode(text)); }

InputRead readinput(TextReader file) {
    InputRead in;
    const bool utf16 = file.utf16();
    const text::JisCode code = inputcode(file.rest());
    if (code != text::JisCode::utf8 && code != text::JisCode::eucjp) {
        findmixed(file.rest(), code, in.check);
        // Only the first deviating line decides: if it reads as EUC-JP, later UTF-8 lines are left
        // as they are.
        if (in.check.mixedcode == text::JisCode::utf8 && in.check.mixedline != 0) {
            in.text.emplace(convertlines(file.rest(), in.check));
        } else {
            in.text = std::move(file);
        }
        return in;
    }
    std::string text = std::move(file).take();
    in.check = convert(text, code);
    // Set after convert(), whose result replaces the whole check.
    in.check.utf16 = utf16;
    // An unfit text is withheld, so `text` stays empty and the caller has only the check.
    if (in.check.code != InputCode::unfit) in.text.emplace(std::move(text));
    return in;
}

void sayinput(const std::string& dospath, const InputCheck& check, Console& con) {
    const char* code = check.utf16 ? "UTF-16" : text::codename(check.from);
    if (check.code == InputCode::unfit) {
        const char* why = check.badutf8                          ? _("not UTF-8, after the file's UTF-8 byte-order mark")
                          : check.from == text::JisCode::eucjp ? _("a character of EUC-JP that Shift-JIS cannot hold")
                                                                 : _("a character that Shift-JIS cannot hold");
        con.error(text::cformat(_("%s:%zu: %s; the file is not used"), dospath.c_str(), check.line, why));
        return;
    }
    if (check.code == InputCode::converted) con.warn(text::cformat(_("%s: %s, converted to Shift-JIS as it is read"), dospath.c_str(), code));
    // `mixedline` is set here as well, so the converted lines are tested first; the other message
    // is left for mixtures where no line was converted.
    if (check.utf8lines != 0) {
        con.warn(text::cformat(check.utf8lines == 1
                                   ? _("%s:%zu: UTF-8 in a Shift-JIS file: %zu line converted to Shift-JIS as it is read")
                                   : _("%s:%zu: UTF-8 in a Shift-JIS file: %zu lines converted to Shift-JIS as they are read"),
                               dospath.c_str(), check.mixedline, check.utf8lines));
    } else if (check.mixedline != 0) {
        con.warn(text::cformat(_("%s:%zu: this line reads as %s, the file as %s; it is read as the file is"),
                               dospath.c_str(), check.mixedline, text::codename(check.mixedcode),
                               check.code == InputCode::converted ? code : text::codename(check.from)));
    }
}

// A file that cannot be opened returns its failure without a message here, whereas an unfit one
// has already been reported on `con` and comes back with `unfit` set and no text.
InputFile openinput(const std::string& dospath, Console& con, std::size_t limit) {
    InputFile in;
    Expected<TextReader> file = TextReader::open(dospath, con.names(), limit);
    if (!file) {
        in.failure = file.failure();
        return in;
    }
    InputRead read = readinput(std::move(*file));
    sayinput(dospath, read.check, con);
    in.text = std::move(read.text);
    in.unfit = read.check.code == InputCode::unfit;
    return in;
}

}  // namespace tavro::platform
