// The header line that stands for one message in the capture text: the
// layout of the service's mail readers that begins with "mail", whose date
// and sender the extraction reads as it reads a captured mail file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailbox/maildate.h"

namespace tavro::mailbox {

// Where the sender stands in the header line, and how many bytes it takes.
constexpr std::size_t kSenderColumn = 20;
constexpr std::size_t kSenderWidth = 40;

// "mail yy/mm/dd hh:mm ", the sender at column 20 (control bytes made
// blanks; cut to 40 bytes without splitting a double-byte character, then
// padded to them), then for a returned message the returned mark, which the
// extraction looks for in the header text; a line feed ends the line. The
// padding keeps the mark out of the sender text shown in the list of AKs.
// A message without any date has "--/--/-- --:--" in its place, so that the
// line still names its sender and ends the date of the message before.
enum class Mark { none, returned };
std::string headerline(const std::optional<MailDate>& date, std::string_view sender, Mark mark);

// The sender as the header line shows it, without the padding.
std::string shownsender(std::string_view sender);

// Whether a header line of this layout carries a date.
bool isdatedheader(std::string_view line);

}  // namespace tavro::mailbox
