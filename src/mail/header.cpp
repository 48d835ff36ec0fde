/*
 * Recognises a captured header line by the characters at fixed columns and cuts the mail date and
 * sender out of it. matchheader comes first: its datecolumn fits readmaildate, and its textcolumn
 * fits hasreturnedmark and sendertext, applied to the line that textline points to. No state is
 * kept between calls, and short lines are tolerated throughout.
 */
#include "mail/header.h"

#include <array>

#include "akdata/narrow.h"
#include "text/number.h"
#include "text/sjis.h"

namespace tavro {

namespace {

// A column beyond the end of the line matches nothing.
bool at(std::string_view line, std::size_t column, char c) { return column < line.size() && line[column] == c; }

// substr throws when its start lies past the end, so a short line hands readnumber an empty field
// instead.
uint16_t twodigits(std::string_view line, std::size_t column) {
    std::string_view field = column < line.size() ? line.substr(column, 2) : std::string_view{};
    return static_cast<uint16_t>(text::readnumber(field));
}

}  // namespace

std::optional<HeaderForm> matchheader(std::string_view line) {
    if (at(line, 42, '/') && at(line, 45, '/') && at(line, 51, ':')) return HeaderForm{'A', 40, 1, 10};
    bool slashes = at(line, 7, '/') && at(line, 10, '/') && at(line, 16, ':');
    if (line.starts_with("mail") && slashes) return HeaderForm{'B', 5, 0, 20};
    // Form B has these same separators, so it must be tested first; otherwise its lines would end
    // here with text column 40 instead of 20.
    if (slashes) return HeaderForm{'C', 5, 0, 40};
    if (at(line, 9, '-') && at(line, 12, '-') && at(line, 18, ':') && at(line, 21, ':')) {
        return HeaderForm{'D', 7, 0, 35};
    }
    if (line.starts_with("Time:") && at(line, 8, '/') && at(line, 11, '/') && at(line, 17, ':') &&
        at(line, 21, ':')) {
        return HeaderForm{'E', 6, 1, 6};
    }
    if (at(line, 27, '/') && at(line, 30, '/') && at(line, 36, ':') && at(line, 39, ':')) {
        return HeaderForm{'F', 25, 2, 13};
    }
    return std::nullopt;
}

MailDate readmaildate(std::string_view line, std::size_t column) {
    // The stamp counts years from 1980 and holds no earlier year, so the
    // two-digit years below 80 are this century's.
    int yy = static_cast<int16_t>(twodigits(line, column));
    MailDate date;
    // The result counts from 1980: 24 becomes 44 (2024), 95 becomes 15 (1995).
    date.year = static_cast<uint16_t>(yy < 80 ? yy + 20 : yy - 80);
    date.month = twodigits(line, column + 3);
    date.day = twodigits(line, column + 6);
    date.hour = twodigits(line, column + 9);
    date.minute = twodigits(line, column + 12);
    return date;
}

bool hasreturnedmark(std::string_view headertext, std::size_t textcolumn) {
    if (textcolumn >= headertext.size()) return false;
    // Byte by byte, so the mark is found at any position.
    return headertext.substr(textcolumn).find("返却") != std::string_view::npos;
}

std::string sendertext(std::string_view headertext, std::size_t textcolumn) {
    if (textcolumn >= headertext.size()) return {};
    // Narrowing precedes the cut, so the 16 bytes are counted in the narrowed text.
    std::string sender = narrow(headertext.substr(textcolumn)).substr(0, 16);
    if (!sender.empty()) {
        auto last = static_cast<unsigned char>(sender.back());
        // The cut can split a two-byte character, and a lone lead byte would pair with whatever
        // follows it.
        if (text::isleadbyte(last) || last == '\n') sender.back() = ' ';
    }
    return sender;
}

}  // namespace tavro
