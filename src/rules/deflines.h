// What the definition file reader says of the lines it reads, and the
// blanks it reads between a keyword and its value or between type letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tavro {

// The file and the line (from 1) that a warning names.
struct LinePlace {
    const std::string& path;
    std::size_t line;
    platform::Console& con;

    // Warnings wait until the file proves to be a definition file: a mail
    // file read as one up to its stop says nothing of its lines.
    mutable std::vector<std::string> pending{};
    mutable std::vector<std::size_t> emptylines{};  // lines that ban (or require) the empty name

    std::string where() const;
    // "FILE:LINE: text" as a warning, once the file is known for rules.
    void warn(std::string_view text) const;
    void say() const;
};

// The full-width blank (81 40) and the full-width semicolon (81 47) at `i`.
bool isfullblank(std::string_view line, std::size_t i);
bool isfullcomment(std::string_view line, std::size_t i);

// From `i`, past ASCII blanks, tabs and full-width blanks: the blanks an
// editor puts between words.
std::size_t skipblanks(std::string_view line, std::size_t i);

// CR bytes that end lines alone (old editors) made line feeds; CR LF stays.
// A text with a UTF-16 byte-order mark is left alone.
std::string oldlineends(std::string text);

// A name line whose name came out empty: why, and what it does.
void warnemptyname(const std::string& line, std::size_t start, char sign, const LinePlace& place);

// A name line whose full-width letters spell a keyword (ＭＡＸ　１４０００).
void warnfullwidthkeyword(const std::string& line, const LinePlace& place);

// The line that ends the reading, when the file looks like rules (`rules`:
// a line only rules hold came before, or the line is a word of capitals
// such as SPEEDMAX), so that its taking for a mail file is no surprise.
void warnstop(const std::string& line, bool rules, const LinePlace& place);

}  // namespace tavro
