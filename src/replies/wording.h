// What the player reads: the reply's text made from a template (the one
// built in, or the organiser's own) and the AK's entry. Texts are CP932.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "replies/collector.h"

namespace tavro::replies {

// The template built in: share/tavro/reply-template.txt as installed.
std::string_view defaulttemplate();

// The template file at `dospath` (UTF-8, with or without its byte-order
// mark, or Shift-JIS) in CP932, checked: nothing, after an error that says
// why, when it cannot be read or names a placeholder that does not exist.
std::optional<std::string> readtemplate(platform::Console& con, const std::string& dospath);

// The placeholder of `text` at its first "{NAME}" that is none of the
// template's, or nothing.
std::optional<std::string> unknownplaceholder(std::string_view text);

// The reply's text for `entry`: the template's lines without its notes,
// each placeholder replaced; a line whose placeholders all come out empty
// is left out.
std::string replytext(std::string_view templ, const Entry& entry, std::string_view title);

// What a finding of the error report means and what the player changes,
// as the manual explains it (the first line of the finding decides).
struct Meaning {
    std::string_view means;
    std::string_view change;
};
Meaning meaningof(std::string_view finding);

}  // namespace tavro::replies
