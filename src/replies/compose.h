// One reply as a mail message, written through GMime: the headers that
// answer the player's mail and the text in ISO-2022-JP (or UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replies/collector.h"

namespace tavro::replies {

// Whether this build writes replies (one built without GMime does not).
bool available();

// An address of the mail as a reply may carry it: a bare address of
// printable ASCII ("local@domain", nothing that quotes, comments, groups or
// lists addresses, no blank, no line break). Nothing for any other text.
std::optional<std::string> safeaddress(std::string_view address);

// The characters that quote, comment, group or list addresses and ids.
bool specialchar(char c);

// The reply's subject: "Re: " and the mail's subject without any "Re:" of
// its own in front, its control characters (line breaks among them) made
// blanks. UTF-8.
std::string replysubject(std::string_view subject);

struct Reply {
    std::string message;  // the whole Internet mail message, lines ended by LF
    bool addressed = false;  // has a To: line
    bool utf8 = false;       // written in UTF-8 (asked for, or what ISO-2022-JP cannot hold)
};

// The reply to `entry` from `organiser`, its text `body` (CP932).
Reply compose(const Entry& entry, std::string_view organiser, std::string_view body, bool utf8);

}  // namespace tavro::replies
