// The names an AK found in a mail goes by: its ID and pilot as the mail states
// them, and the name of the file it is saved as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// The text between the first double quote of `line` and the next one (or
// the end of the line), at most 31 bytes.
std::string quotedtext(std::string_view line);

// The AK ID as a file name: longer than 8 bytes, it is narrowed first; then
// only its first 8 bytes remain.
std::string shortid(std::string_view id);

// `id` made safe to follow `dir` in a path: every character of its own that
// a file name may not hold on Linux, DOS or Windows ("/", "\", ":", "<",
// ">", "|", "?", "*", the double quote and the control bytes) becomes "_",
// so the name stays inside `dir` and is the same name on every system. A
// "\" or "|" that is the second byte of a double-byte character stays; the
// others never are one, so they always go.
std::string filenamepart(std::string_view dir, std::string_view id);

// A file name part (before its extension) that a directory search finds:
// every "." at its start becomes "_", and an empty one is "_". IDs ".",
// ".." and "" would otherwise give the hidden names "..DAT", "...DAT" and
// ".DAT".
std::string visiblename(std::string name);

// The name part an AK of the ID `id` (as shortid gives it) is saved under
// after `dir`, and, when Windows would not take the ID as it is, why, in
// words ("is the name of a device on Windows"). Beyond filenamepart and
// visiblename, the
// dots and blanks at its end go (Windows drops them), and a name that
// Windows keeps for a device (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9,
// CONIN$, CONOUT$, before any extension) gets a "_" in front.
struct SavedName {
    std::string name;
    std::string why;  // empty when only separators or leading dots went
};
SavedName savedname(std::string_view dir, std::string_view id);

// The first character of `path` (a path the program built, "\" its
// separator) that no file name on Windows may hold: "<", ">", "|", "?",
// "*", the double quote or a control byte, not counting the second bytes of
// double-byte characters. Nothing when there is none.
std::optional<char> forbiddenchar(std::string_view path);

}  // namespace tavro
