// Mail header lines: the lines of a captured mail that carry its date and
// sender, in the six layouts the mail readers of the service showed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mail/savedfile.h"

namespace tavro {

struct HeaderForm {
    char form;                // 'A' to 'F'
    std::size_t datecolumn;   // where the two-digit year stands
    int textline;             // the header text is this line (0), the next (1) or the one after (2)
    std::size_t textcolumn;   // where the sender's text starts in the header text
};

// The first of the six forms that `line` matches, tested in order.
std::optional<HeaderForm> matchheader(std::string_view line);

// The mail date of a header line whose year stands at `column`: year, month,
// day, hour and minute two bytes each, three columns apart. Years 80-99 are
// 1980-1999 and 00-79 are 2000-2079.
MailDate readmaildate(std::string_view line, std::size_t column);

// The returned mark anywhere in the header text from its text column on.
bool hasreturnedmark(std::string_view headertext, std::size_t textcolumn);

// The sender text shown in the list of AKs: the header text from its text
// column, narrowed, its first 16 bytes; a last byte that is a lead byte or
// a line feed becomes a blank.
std::string sendertext(std::string_view headertext, std::size_t textcolumn);

}  // namespace tavro
