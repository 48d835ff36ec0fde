// The names an AK found in a mail goes by: its ID and pilot as the mail states
// them, and the name of the file it is saved as.
#pragma once

#include <string>
#include <string_view>

namespace tavro {

// The text between the first double quote of `line` and the next one (or
// the end of the line), at most 31 bytes.
std::string quotedtext(std::string_view line);

// The AK ID as a file name: longer than 8 bytes, it is narrowed first; then
// only its first 8 bytes remain.
std::string shortid(std::string_view id);

// `id` made safe to follow `dir` in a path: every "/", "\" and ":" that is a
// character of its own becomes "_", so the name stays inside `dir`. A "\"
// that is the second byte of a double-byte character stays; "/" and ":"
// never are one, so they always go.
std::string filenamepart(std::string_view dir, std::string_view id);

// A file name part (before its extension) that a directory search finds:
// every "." at its start becomes "_", and an empty one is "_". IDs ".",
// ".." and "" would otherwise give the hidden names "..DAT", "...DAT" and
// ".DAT".
std::string visiblename(std::string name);

}  // namespace tavro
