/*
 * Tells a line's kind by which console count moved since the line before, then replays the lines
 * through the matching calls.
 */
#include "mailbox/heldlines.h"

namespace tavro::mailbox {

void HeldLines::writeerr(std::string_view line) {
    std::string_view text = line;
    if (text.starts_with("tavro: ")) text.remove_prefix(7);
    if (text.ends_with('\n')) text.remove_suffix(1);
    // With errors_ at 2 and errorlines() at 3 the line is an error; both counts unchanged make it
    // a warning.
    const Kind kind = errorlines() != errors_ ? Kind::error : reasonlines() != reasons_ ? Kind::reason : Kind::warning;
    errors_ = errorlines();
    reasons_ = reasonlines();
    lines_.push_back({kind, std::string(text)});
}

void HeldLines::sayon(platform::Console& con) const {
    for (const Line& line : lines_) {
        switch (line.kind) {
            case Kind::error: con.error(line.text); break;
            case Kind::reason: con.reason(line.text); break;
            case Kind::warning: con.warn(line.text); break;
        }
    }
}

}  // namespace tavro::mailbox
